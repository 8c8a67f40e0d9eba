#pragma once

#include "model/component/WysiwygDataState.h"
#include "wysiwyg/undo/WysiwygUndoCommand.h"

#include <memory>

// A component added to the canvas. Each redo creates it (from its dump, its
// data in memory, or the state its last undo recorded) under a key made anew
// (the same one as before unless another component took it).
class WysiwygAddCommand : public WysiwygUndoCommand
{
public:
    WysiwygAddCommand(WysiwygScene *scene, const QString &text, const QString &className,
                      const QString &dump, bool editable, bool fromCache,
                      QUndoCommand *parent = nullptr);

    // The same for data in memory: the first redo gives the component this
    // very object rather than reading its dump again.
    WysiwygAddCommand(WysiwygScene *scene, const QString &text, std::unique_ptr<WysiwygComponentData> data,
                      bool editable, bool fromCache, QUndoCommand *parent = nullptr);
    ~WysiwygAddCommand() override;

    void redo() override;
    void undo() override;
    // The key of the created component; empty before the first redo or when
    // the class is not registered.
    QString key() const { return m_key; }
    // The key of the component this one duplicates: where that one still
    // shows the same look, each creation takes its pictures.
    void setLookSource(const QString &key) { m_lookSource = key; }

private:
    // A new object of the command's kind holding state.
    std::unique_ptr<WysiwygComponentData> stateCopy(const WysiwygDataState &state) const;

    QString m_text;
    QString m_dump;
    QString m_className;
    bool m_fromCache;
    QString m_key;
    QString m_lookSource;
    bool m_editable;
    // The component as it was when undone: the kind made more of it on its
    // first creation (a picture rendered and stamped), which a redo gives
    // back as it was rather than making it anew.
    WysiwygDataState m_left;
    // The data the first redo takes.
    std::unique_ptr<WysiwygComponentData> m_data;
};
