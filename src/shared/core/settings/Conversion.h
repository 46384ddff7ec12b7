#pragma once
#include <QString>
#include <stdexcept>

// An error that ends the current action and is shown by the general error report
// (a message box with its text; the program goes on).
class NimboError : public std::runtime_error {
public:
    explicit NimboError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// Decimal text to integer, as the settings' callers convert: surrounding blanks allowed, an optional sign,
// then digits only. Anything else (empty text included) throws "'%s' is not a valid integer value".
int StrToInt(const QString& text);
