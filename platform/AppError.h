#pragma once
// The one exception type of the program. It carries the message the user will read
// (usually a localized text, sometimes joined with a name); the application-wide report
// shows it in a message box. Barcode encoders raise it with their fixed English texts.
#include <QString>
#include <exception>
#include <string>

class EAppError : public std::exception {
public:
    explicit EAppError(QString message) : FMessage(std::move(message)), FWhat(FMessage.toStdString()) {}
    const QString &Message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FWhat.c_str(); }

private:
    QString FMessage;
    std::string FWhat;
};
