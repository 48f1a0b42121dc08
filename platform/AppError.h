#pragma once
// The one exception type of the program. It carries the message the user will read, in the
// language chosen when it was raised (a text of the language file, sometimes joined with a
// name); the application-wide report shows it in a message box. Barcode encoders raise it as
// EBarcodeError, whose message is made from the reason they give.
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

// The text a user reads for any caught exception: an EAppError's own message; anything else
// the localized report of an unexpected failure with the exception's detail.
QString ErrorMessage(const std::exception &error);
