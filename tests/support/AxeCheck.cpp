/*
 * Supplies the browser steps for an accessibility check of a page with axe-core. A caller finds
 * the library with scriptIn(), passes that path to require(), and goes on to steps() only if it
 * returned true. The steps load the library into the page and evaluate to a text of its findings,
 * which is empty when there are none.
 */
#include "AxeCheck.h"

#include "TestTools.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace AxeCheck {

namespace {

// Rules whose findings are markup the site's format fixes, not a choice of
// the program's runtime or models: left aside, each with its reason.
struct Aside
{
    const char *rule;
    const char *reason;
};
// A rule listed here is switched off for every page checked; the reason is for readers only and is
// not passed on.
constexpr Aside leftAside[] = {
    {"html-has-lang", "pages open with a bare <html>, as the page format writes it: no lang attribute"},
    {"label", "a form's captions are boxes of their own beside its fields, as the form kind lays them out"},
    {"link-name", "a button is a link followed by its label, apart from it: the link itself holds no text"},
};

} // namespace

QString scriptIn(const QString &driverFolder)
{
    return QFileInfo(driverFolder + QStringLiteral("/axe/node_modules/axe-core/axe.min.js")).absoluteFilePath();
}

QJsonArray steps(const QString &script)
{
    QJsonObject rules;
    for (const Aside &aside : leftAside)
        rules.insert(QLatin1String(aside.rule), QJsonObject{{"enabled", false}});
    const QJsonObject options{{"resultTypes", QJsonArray{"violations"}}, {"rules", rules}};
    // Only serious and critical findings are kept, one line per rule, with each element's markup
    // cut to 160 characters.
    const QString run =
        QStringLiteral("axe.run(document,%1).then(function(r){return r.violations.filter(function(v){"
                       "return v.impact==='serious'||v.impact==='critical'}).map(function(v){"
                       "return v.id+' ('+v.impact+'): '+v.nodes.map(function(n){"
                       "return n.target.join(' ')+' '+n.html.slice(0,160)}).join(' | ')}).join('\\n')})")
            .arg(QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact)));
    // The script has to be loaded first, since the expression calls axe.
    return QJsonArray{QJsonObject{{"script", script}}, QJsonObject{{"eval", run}}};
}

bool require(const QString &script, const char *file, int line)
{
    if (QFileInfo::exists(script))
        return true;
    const QByteArray message =
        QStringLiteral("axe-core is not installed at %1 (scripts/install-deps --test)").arg(script).toLocal8Bit();
    // qFail() and qSkip() only record the outcome and return, so the caller must leave its test
    // when it gets false.
    if (TestTools::inContinuousIntegration())
        QTest::qFail(message.constData(), file, line);
    else
        QTest::qSkip(message.constData(), file, line);
    return false;
}

} // namespace AxeCheck
