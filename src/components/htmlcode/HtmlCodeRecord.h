#pragma once

#include "core/xml/XmlMapping.h"
#include "core/xml/XmlRecordList.h"
#include "model/link/HyperLink.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

// A piece of the user's own HTML code, the switch that turns it on or off and
// one file link per internal-URL placeholder of the code ("PV_INTERN_URL[name]",
// a file of the project's folder of user files), in the order of the code.
//
// The code is the user's text: nothing here ever rewrites it. Placeholders that
// do not match their file are reported (the editor marks them); the list of
// attached files is rebuilt from the code.
class HtmlCodeRecord : public XmlMapping
{
public:
    struct Placeholder
    {
        int start = 0;
        int length = 0;
        QString name;
    };

    HtmlCodeRecord() = default;

    static QString placeholderName() { return QStringLiteral("PV_INTERN_URL"); }
    // The placeholder, minimal matching; the first captured text is the name.
    static const QRegularExpression &placeholderPattern();
    // The mark earlier versions wrote in place of a broken placeholder.
    static QString invalidMarker() { return QStringLiteral("TAMSOREL_URL[*invalid*]"); }
    // One plain file name: not empty, no folder part, no "." or "..", no control
    // character and none that a Windows file name cannot hold.
    static bool isSafeFileName(const QString &name);

    // Every placeholder of a code, in order (a search goes on one character
    // after the start of the previous match).
    static QList<Placeholder> placeholders(const QString &code);

    QString code() const { return m_code; }
    void setCode(const QString &code) { m_code = code; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    bool *activeField() { return &m_active; }
    QString *codeField() { return &m_code; }

    const QList<HyperLink> &attachedFiles() const { return m_attached.records; }
    void setAttachedFiles(const QList<HyperLink> &links) { m_attached.records = links; }
    void clearAttachedFiles() { m_attached.clear(); }
    void addAttachedFile(const QString &name);
    // The attached files become the safe names of the code's placeholders.
    void rebuildAttachedFiles();

    // The placeholders that do not match the attached file of their rank, whose
    // name is not a safe file name, or (with checkFiles) whose file is missing
    // from baseFolder. The code is left as it is.
    QList<Placeholder> invalidPlaceholders(bool checkFiles, const QString &baseFolder) const;

    // Reads the previous format's "code" (its "TAMSOREL_URL" placeholders
    // renamed); "code_html" wins. Writes "code_html", "active", "attached_files".
    void map(XmlMappingContext &ctx) override;

    bool operator==(const HtmlCodeRecord &other) const
    {
        return m_code == other.m_code && m_active == other.m_active
               && m_attached.records == other.m_attached.records;
    }

private:
    QString m_code;
    XmlRecordList<HyperLink> m_attached;
    bool m_active = true;
};
