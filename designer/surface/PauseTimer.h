#pragma once
// The design surface's one-second pause after a size change, behind a narrow interface so
// tests end it at will. Starting it while it runs does not restart it: the pause ends one
// second after the change that began it, however many follow.
#include <QTimer>
#include <functional>

class TPauseTimer {
public:
    virtual ~TPauseTimer() = default;
    virtual void Start() = 0;
    virtual bool Active() const = 0;
    // Called once when the pause ends.
    std::function<void()> Fired;
};

class TQtPauseTimer final : public TPauseTimer {
public:
    explicit TQtPauseTimer(int intervalMs = 1000);
    void Start() override;
    bool Active() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};
