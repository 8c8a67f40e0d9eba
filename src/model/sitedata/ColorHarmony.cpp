/*
 * Compares and stores colour harmonies, and keeps the list of favourites with its file. load()
 * remembers whether an existing file failed to read, and save() uses that mark to copy the file
 * aside before writing over it.
 */
#include "model/sitedata/ColorHarmony.h"

#include "core/files/FileSystemUtil.h"
#include "core/xml/XmlRangedFields.h"

#include <QDebug>
#include <QFile>

namespace {

bool sameRgba(const QColor &a, const QColor &b)
{
    // Validity is compared first because an invalid QColor still yields an RGB value, that of
    // black. Two invalid colours count as equal.
    if (a.isValid() != b.isValid())
        return false;
    return !a.isValid() || a.rgba() == b.rgba();
}

} // namespace

ColorHarmony::~ColorHarmony() = default;

bool ColorHarmony::sameAs(const ColorHarmony &other) const
{
    if (rule != other.rule || !sameRgba(mainColor, other.mainColor))
        return false;
    const QList<QColor> &mine = palette.colors();
    const QList<QColor> &theirs = other.palette.colors();
    if (mine.size() != theirs.size())
        return false;
    for (qsizetype i = 0; i < mine.size(); ++i) {
        if (!sameRgba(mine.at(i), theirs.at(i)))
            return false;
    }
    return true;
}

void ColorHarmony::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("name"), name);
    mapColor(ctx, QStringLiteral("main_color"), mainColor);
    mapObject(ctx, QStringLiteral("palette"), palette);
    XmlRanged::mapChoice(ctx, QStringLiteral("rule_harmony"), rule, ColorHarmony::NoRule, ColorHarmony::Shades,
                         ColorHarmony::NoRule);
}

HarmonyBundle::HarmonyBundle() = default;

HarmonyBundle::~HarmonyBundle() = default;

void HarmonyBundle::addHarmony(const ColorHarmony &harmony)
{
    for (const ColorHarmony &entry : std::as_const(m_list.records)) {
        // Names are not compared, so a harmony already listed under another name is not added
        // again.
        if (entry.sameAs(harmony))
            return;
    }
    if (!harmony.palette.colors().isEmpty())
        m_list.records.append(harmony);
}

void HarmonyBundle::removeHarmony(int index)
{
    if (index >= 0 && index < m_list.records.size())
        m_list.records.removeAt(index);
}

void HarmonyBundle::load(const QString &path)
{
    m_list.records.clear();
    m_unreadable = false;
    if (!QFile::exists(path))
        return;
    if (!loadFile(path)) {
        // A failed read may have filled part of the list; the caller gets an empty one instead.
        m_list.records.clear();
        m_unreadable = true;
    }
}

bool HarmonyBundle::save(const QString &path, QString *error)
{
    if (m_unreadable && QFile::exists(path)) {
        const QString aside = path + QStringLiteral(".bak");
        // QFile::copy() does not overwrite, so an earlier copy has to go first.
        QFile::remove(aside);
        if (!QFile::copy(path, aside)) {
            if (error)
                *error = QStringLiteral("the unreadable favourites file could not be copied aside");
            return false;
        }
        // Cleared once the copy exists; otherwise the next save would replace the copy with the
        // newly written file.
        m_unreadable = false;
    }
    QString why;
    if (!FileSystemUtil::createPathFolders(path, &why) || !saveFile(path, QString(), &why)) {
        qWarning().noquote() << "favourite harmonies not saved:" << path << why;
        if (error)
            *error = why;
        return false;
    }
    return true;
}

void HarmonyBundle::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("list"), m_list);
}
