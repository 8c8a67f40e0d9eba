#pragma once

#include "model/component/WysiwygClipboardContext.h"

#include <QList>

class WysiwygComponentData;

// The clipboard's content: where the components were copied, and copies of
// their data (owned).
class WysiwygClipboardRecord : public XmlMapping
{
public:
    WysiwygClipboardRecord() = default;
    ~WysiwygClipboardRecord() override;

    WysiwygClipboardRecord(const WysiwygClipboardRecord &) = delete;
    WysiwygClipboardRecord &operator=(const WysiwygClipboardRecord &) = delete;

    WysiwygClipboardContext &context() { return m_context; }
    const WysiwygClipboardContext &context() const { return m_context; }
    QList<WysiwygComponentData *> &components() { return m_components; }
    const QList<WysiwygComponentData *> &components() const { return m_components; }

    // The source context's project key and page key.
    QString key() const { return m_context.key; }
    QString pageKey() const { return m_context.keyPage; }

    // "context", "list_components".
    void map(XmlMappingContext &ctx) override;

private:
    WysiwygClipboardContext m_context;
    QList<WysiwygComponentData *> m_components;
};
