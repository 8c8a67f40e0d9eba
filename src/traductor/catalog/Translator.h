#pragma once

#include "traductor/catalog/CatalogEntry.h"
#include "traductor/catalog/MessageCatalog.h"

#include <QObject>

#include <map>
#include <memory>

class QIODevice;

// The release catalogue: the messages to ship, squeezed into the compiled
// (QM) layout that the platform's QTranslator reads. Built, filled, saved and
// dropped within one release; nothing in the program reads QM files back.
class Translator : public QObject
{
    Q_OBJECT
public:
    explicit Translator(QObject *parent = nullptr);
    ~Translator() override;

    // False when the catalogue was squeezed already (filling after saving is a
    // programming error, refused rather than aborting the program).
    bool insert(const CatalogMessage &message);
    // Lookup with the fall-backs the loader uses: without the comment, then the
    // context's empty source text with and without the comment.
    virtual CatalogMessage findMessage(const QByteArray &context, const QByteArray &sourceText,
                                       const QByteArray &comment = QByteArray(),
                                       const QString &fileName = QString(), int lineNumber = -1) const;
    void clear();
    bool squeeze(ReleaseMode mode);
    // Writes the magic and the sections; false when the device refuses a write.
    bool save(QIODevice *device, ReleaseMode mode);
    void setNumerusRules(const QByteArray &rules);
    bool unsqueeze() const;

    // The section bodies, for tests that look at the layout.
    const QByteArray &messageArray() const;
    const QByteArray &offsetArray() const;
    const QByteArray &contextArray() const;

private:
    struct ReleaseKeyLess
    {
        bool operator()(const CatalogMessage &a, const CatalogMessage &b) const;
    };
    struct Private
    {
        std::map<CatalogMessage, bool, ReleaseKeyLess> messages;
        QByteArray messageArray;
        QByteArray offsetArray;
        QByteArray contextArray;
        QByteArray numerusRules;
    };
    std::unique_ptr<Private> d;
};
