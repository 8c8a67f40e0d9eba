#include "model/language/ModelTexts.h"

#include "core/files/CheckedSave.h"
#include "model/component/WysiwygComponentData.h"
#include "model/generation/PublishedLanguage.h"
#include "model/language/LanguageDependantDataList.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <memory>

namespace {

// A digest file holds a few hundred lines; anything far larger is not ours.
constexpr qint64 largestFile = 4 * 1024 * 1024;

const QString dumpTag = QStringLiteral("dump");

// An entry of a page's or the site's texts equal to a new one holds nothing.
bool isBlank(const LanguageDependantData &entry)
{
    std::unique_ptr<LanguageDependantData> blank =
        XmlMapping::createInstanceOf<LanguageDependantData>(entry.className());
    if (!blank)
        return false;
    blank->setLanguage(entry.language());
    return blank->isEqual(entry);
}

} // namespace

QByteArray ModelTexts::digestOf(const XmlMapping &entry)
{
    std::unique_ptr<XmlMapping> copy = entry.clone();
    if (!copy)
        return QByteArray();
    if (auto *component = dynamic_cast<WysiwygLanguageData *>(copy.get()))
        component->setLang(QString());
    else if (auto *texts = dynamic_cast<LanguageDependantData *>(copy.get()))
        texts->setLanguage(QString());
    return QCryptographicHash::hash(copy->toXml(dumpTag).toUtf8(), QCryptographicHash::Sha256).toHex();
}

ModelTexts ModelTexts::read(const QString &siteFolder)
{
    ModelTexts texts;
    QFile file(siteFolder + QLatin1Char('/') + fileName());
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestFile)
        return texts;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArray digest = line.trimmed();
        if (digest.size() == 64)
            texts.m_digests.insert(digest);
    }
    return texts;
}

bool ModelTexts::write(const QString &siteFolder) const
{
    QList<QByteArray> lines(m_digests.cbegin(), m_digests.cend());
    std::sort(lines.begin(), lines.end());
    QByteArray bytes = lines.join('\n');
    bytes += '\n';
    return CheckedSave::writeFile(siteFolder + QLatin1Char('/') + fileName(), bytes);
}

void ModelTexts::addComponent(const WysiwygComponentData &component)
{
    for (const WysiwygLanguageData *entry : component.languageDataList().list())
        if (PublishedLanguage::hasOwnTexts(component, entry->lang()))
            m_digests.insert(digestOf(*entry));
}

void ModelTexts::addTexts(const LanguageDependantDataList &texts)
{
    for (const LanguageDependantData *entry : texts.list())
        if (!isBlank(*entry))
            m_digests.insert(digestOf(*entry));
}

namespace {

// The languages of the entries that hold the model's words, when another
// entry holds the user's own; blank entries count for neither.
template <typename Entries, typename IsBlank, typename CodeOf, typename DigestOf>
QStringList leftAmong(const QSet<QByteArray> &model, const Entries &entries, IsBlank isBlank, CodeOf codeOf,
                      DigestOf digestOf)
{
    if (model.isEmpty())
        return {};
    QStringList left;
    bool ownElsewhere = false;
    for (const auto *entry : entries) {
        if (isBlank(*entry))
            continue;
        if (model.contains(digestOf(*entry)))
            left << codeOf(*entry);
        else
            ownElsewhere = true;
    }
    return ownElsewhere ? left : QStringList();
}

} // namespace

QStringList ModelTexts::leftInModel(const WysiwygComponentData &component) const
{
    return leftAmong(
        m_digests, component.languageDataList().list(),
        [&component](const WysiwygLanguageData &entry) {
            return !PublishedLanguage::hasOwnTexts(component, entry.lang());
        },
        [](const WysiwygLanguageData &entry) { return entry.lang(); }, &ModelTexts::digestOf);
}

QStringList ModelTexts::leftInModel(const LanguageDependantDataList &texts) const
{
    return leftAmong(
        m_digests, texts.list(), [](const LanguageDependantData &entry) { return isBlank(entry); },
        [](const LanguageDependantData &entry) { return entry.language(); }, &ModelTexts::digestOf);
}
