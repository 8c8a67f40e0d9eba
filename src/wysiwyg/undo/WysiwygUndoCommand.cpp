/*
 * Gives the undo steps their access to the scene and their names. A step hands over a function
 * that makes its name; it runs at once and again from renameSteps() when the catalogues have
 * changed. The functions work from copied kind names, not from components, so a step can be
 * renamed after its components are deleted.
 */
#include "wysiwyg/undo/WysiwygUndoCommand.h"

#include "core/locale/CatalogueGeneration.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <QUndoStack>

WysiwygUndoCommand::WysiwygUndoCommand(WysiwygScene *scene, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_scene(scene)
{
}

WysiwygScene *WysiwygUndoCommand::sceneToChange() const
{
    // The scene is held by a guarded pointer that turns null when the scene is destroyed, so
    // callers must check the result.
    if (m_scene)
        m_scene->finishAddingComponents();
    return m_scene;
}

QString WysiwygUndoCommand::describeComponents(const QStringList &names)
{
    QStringList distinct;
    for (const QString &name : names) {
        if (!distinct.contains(name))
            distinct.append(name);
    }
    if (names.size() == 1)
        return names.first();
    // Five components named A, A, B, C, D have four distinct names and give "5 elements
    // (A,B,C,D...)"; two named A give "2 elements (A)". An empty list gives "0 elements ()".
    const QString listed = distinct.size() >= 4
                               ? QStringList(distinct.mid(0, 4)).join(QLatin1Char(',')) + QStringLiteral("...")
                               : distinct.join(QLatin1Char(','));
    return WysiwygScene::tr("%1 elements (%2)").arg(names.size()).arg(listed);
}

WysiwygUndoCommand::KindName WysiwygUndoCommand::kindOf(const WysiwygModuleGeneric *module)
{
    KindName kind;
    if (!module)
        return kind;
    kind.moduleClass = module->metaObject()->className();
    kind.name = module->componentName();
    // A name that differs from the catalogue's at this moment counts as the module's own and is
    // kept in every language.
    kind.fromCatalogue = kind.name == WysiwygModuleGeneric::translatedKindName(kind.moduleClass);
    return kind;
}

QString WysiwygUndoCommand::describeKinds(const QList<KindName> &kinds)
{
    QStringList names;
    for (const KindName &kind : kinds) {
        // Where the catalogue has no name for the class now, the recorded one is used.
        const QString now = kind.fromCatalogue ? WysiwygModuleGeneric::translatedKindName(kind.moduleClass) : QString();
        names.append(now.isEmpty() ? kind.name : now);
    }
    return describeComponents(names);
}

void WysiwygUndoCommand::setNamer(std::function<QString()> namer)
{
    m_namer = std::move(namer);
    if (m_namer)
        setText(m_namer());
}

void WysiwygUndoCommand::renameSteps(QUndoStack &stack)
{
    // Which catalogues the names come from travels with the history they
    // name.
    static const char namedWith[] = "pavoline_named_with";
    const quint64 generation = catalogueGeneration();
    const QVariant named = stack.property(namedWith);
    // The validity check tells a stack never named from one named at generation 0.
    if (named.isValid() && named.toULongLong() == generation)
        return;
    stack.setProperty(namedWith, generation);
    for (int i = 0; i < stack.count(); ++i) {
        // The stack hands its steps out read-only; their names are all that
        // changes here, and nothing is done or undone.
        auto *step = const_cast<QUndoCommand *>(stack.command(i));
        if (auto *own = dynamic_cast<WysiwygUndoCommand *>(step)) {
            if (own->m_namer)
                own->setText(own->m_namer());
            continue;
        }
        // A step of another class, such as a Qt macro, takes its name from the first child that
        // has an outer namer; without one it keeps its text.
        for (int c = 0; c < step->childCount(); ++c) {
            const auto *part = dynamic_cast<const WysiwygUndoCommand *>(step->child(c));
            if (part && part->m_outerNamer) {
                step->setText(part->m_outerNamer());
                break;
            }
        }
    }
}
