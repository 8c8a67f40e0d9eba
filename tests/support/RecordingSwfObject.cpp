/*
 * Gathers the inline scripts of a page into one node program, runs it and parses the JSON it
 * prints. A small SWFObject placed ahead of them logs constructor arguments and later calls
 * instead of drawing anything. Failures come back in the same array form as results.
 */
#include "RecordingSwfObject.h"

#include "TestTools.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace RecordingSwfObject {

QStringList scriptBlocks(const QString &html)
{
    // The lazy match ends a block at the nearest closing marker, and the dot must match line ends
    // as scripts span lines.
    static const QRegularExpression block(
        QStringLiteral("<script type=\"text/javascript\">\\n<!--\\n(.*?)-->\\n</script>"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList blocks;
    for (auto it = block.globalMatch(html); it.hasNext();)
        blocks << it.next().captured(1);
    return blocks;
}

QJsonArray run(const QString &html)
{
    QString program = QStringLiteral(
        "var made = [];\n"
        "function SWFObject(movie, id, width, height, version, background) {\n"
        "  this.r = {movie: movie, id: id, width: width, height: height, version: version,\n"
        "            background: background, variables: [], params: [], written: []};\n"
        "  made.push(this.r);\n"
        "}\n"
        "SWFObject.prototype.addVariable = function (n, v) { this.r.variables.push([n, v]); };\n"
        "SWFObject.prototype.addParam = function (n, v) { this.r.params.push([n, v]); };\n"
        "SWFObject.prototype.write = function (id) { this.r.written.push(id); };\n"
        "try {\n");
    // Each block gets its own function, so its var declarations stay out of the other blocks.
    for (const QString &block : scriptBlocks(html))
        program += QStringLiteral("(function () {\n") + block + QStringLiteral("\n})();\n");
    // An exception replaces the whole list, so objects made before it are not reported.
    program += QStringLiteral(
        "} catch (e) { made = [{error: String(e)}]; }\n"
        "process.stdout.write(JSON.stringify(made));\n");
    // The "-" makes node read the program from standard input. A syntax error keeps the try from
    // running at all and shows up as a nonzero exit code.
    const TestTools::RunResult result = TestTools::run(QStringLiteral("node"), {QStringLiteral("-")}, program.toUtf8());
    if (result.exitCode != 0)
        return QJsonArray{QJsonObject{{QStringLiteral("error"), QString::fromUtf8(result.err)}}};
    return QJsonDocument::fromJson(result.out).array();
}

} // namespace RecordingSwfObject
