update t set s='it''s 12:30', n="odd:col", b=[x:y] -- :c
/* :d */ where a=:a and b=:a