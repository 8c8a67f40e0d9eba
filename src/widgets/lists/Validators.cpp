/*
 * Builds two regular-expression validators on first use and hands out the same instance
 * afterwards. Both belong to the application object, so they need one to exist when first
 * requested.
 */
#include "widgets/lists/Validators.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpressionValidator>

namespace {

// Local part (unquoted, not ending with a dot, or quoted), "@", then labels
// of letters, digits and hyphens joined by dots.
const char *const emailPattern =
    R"re((([a-zA-Z0-9_\-\.!#$%\*/?|^{}`~&'\+=]*[a-zA-Z0-9_\-!#$%\*/?|^{}`~&'\+=])|)re"
    R"re(("([\x{0001}-\x{0008},\x{000B},\x{000C},\x{000E}-\x{0019},\x{007F},\x{0021},)re"
    R"re(\x{0023}-\x{005B},\x{005D}-\x{007E},\x{0009},\x{0020}]|)re"
    R"re((\\[\x{0001}-\x{0009},\x{000B},\x{000C},\x{000E}-\x{007F}]))*"))@[a-zA-Z0-9\-]+(\.[a-zA-Z0-9\-]+)*)re";

QValidator *makeValidator(const QString &pattern, QRegularExpression::PatternOptions options)
{
    QRegularExpression expression(QRegularExpression::anchoredPattern(pattern), options);
    return new QRegularExpressionValidator(expression, QCoreApplication::instance());
}

} // namespace

QValidator *emailValidator()
{
    // The guarded pointer becomes null when the application deletes the validator, so a later call
    // builds a new one instead of returning a dangling pointer.
    static QPointer<QValidator> validator;
    if (!validator)
        validator = makeValidator(QString::fromLatin1(emailPattern), QRegularExpression::NoPatternOption);
    return validator;
}

QValidator *nonBlankValidator()
{
    static QPointer<QValidator> validator;
    if (!validator)
        validator = makeValidator(QStringLiteral("^[^\\s].*$"),
                                  QRegularExpression::DotMatchesEverythingOption);
    return validator;
}
