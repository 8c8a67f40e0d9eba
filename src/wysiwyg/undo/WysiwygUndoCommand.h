#pragma once

#include <QPointer>
#include <QStringList>
#include <QUndoCommand>

#include <functional>

class QUndoStack;
class WysiwygModuleGeneric;
class WysiwygScene;

// Base of the canvas's undo commands. Commands name components by their keys
// and keep whole components as XML dumps, so undo and redo rebuild or restore
// a component from text rather than hold pointers to items that come and go.
class WysiwygUndoCommand : public QUndoCommand
{
public:
    WysiwygUndoCommand(WysiwygScene *scene, QUndoCommand *parent = nullptr);

    // One name: that name; otherwise "%1 elements (%2)" with the count and the
    // distinct names in order of appearance (the first four and "..." from
    // four distinct names on).
    static QString describeComponents(const QStringList &names);
    // A component's kind as a step names it: its module class and the name
    // it had, and whether that name is the catalogue's for the class (then a
    // new language names it anew; a name of the module's own stays).
    struct KindName
    {
        const char *moduleClass = nullptr;
        QString name;
        bool fromCatalogue = false;
    };
    static KindName kindOf(const WysiwygModuleGeneric *module);
    // describeComponents() of the kinds, in the language now loaded.
    static QString describeKinds(const QList<KindName> &kinds);

    // A step is named by a function, so that a language chosen while the
    // program runs renames the history: the name is made at once and again
    // at each change of language.
    void setNamer(std::function<QString()> namer);
    // The name of the step this command is the first part of (a paste, a
    // cut of several components): Qt makes those steps itself.
    void setOuterNamer(std::function<QString()> namer) { m_outerNamer = std::move(namer); }
    // Names every step of the history in the language now loaded, once per
    // installation of the catalogues.
    static void renameSteps(QUndoStack &stack);

protected:
    WysiwygScene *scene() const { return m_scene; }
    // Its name as its namer makes it now, else `fallback`.
    QString currentName(const QString &fallback) const { return m_namer ? m_namer() : fallback; }
    // The scene, once it has added what is left of a step that adds many
    // components a batch at a time (a redo of it, or a step the undo
    // history jumps over): an undo or redo changes the page whole.
    WysiwygScene *sceneToChange() const;

private:
    QPointer<WysiwygScene> m_scene;
    std::function<QString()> m_namer;
    std::function<QString()> m_outerNamer;
};
