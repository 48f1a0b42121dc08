update t set s='it\'s :x' # :y
where 编号=:编号 and k::int = :k_1 and v := :