#pragma once

#include <QString>

#include <stdexcept>

namespace lumra {

// An error of file access or of the framework. It travels as an exception to
// the handler of the user's action, which shows its text in the standard
// error report; it never unwinds through Qt's event loop.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace lumra
