// Copy, paste and duplicate on the base canvas, which has no page: it copies
// and pastes with an empty context, in the site of its view (see WidgetSite).

#include "wysiwyg/canvas/WysiwygScene.h"

#include "core/general/GeometryFunctions.h"
#include "core/modal/ModalSeam.h"
#include "model/component/ComponentsMimeType.h"
#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/EditActionTexts.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/clipboard/WysiwygClipboard.h"
#include "wysiwyg/pageview/WidgetSite.h"
#include "project/core/WebProject.h"
#include "wysiwyg/undo/WysiwygAddCommand.h"
#include "wysiwyg/undo/WysiwygAdditionsCommand.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <utility>

void WysiwygScene::action_copySelection()
{
    WysiwygClipboard::copyComponentsToClipboard(selectedComponents(), QString(), QString(), QString());
}

void WysiwygScene::action_pasteSelection()
{
    pasteComponents(triggeringActionText(), QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard),
                    QString(), QString(), QString());
}

void WysiwygScene::action_duplicate()
{
    const QString text = triggeringActionText();
    const QList<WysiwygComponent *> selected = selectedComponents();
    action_copySelection();
    const QPoint offset = WysiwygClipboard::nextDuplicateOffset();
    addDuplicates(text, selected, [this, offset](const WysiwygComponent *item) {
        return WysiwygClipboard::duplicateOf(item, QString(), QString(), QString(), WidgetSite::of(m_view), offset);
    });
}

void WysiwygScene::pasteComponents(const QString &text, const QMimeData *mimeData, const QString &key,
                                   const QString &pathResources, const QString &keyPage)
{
    WysiwygClipboard::Refusal refusal = WysiwygClipboard::Refusal::None;
    std::vector<std::unique_ptr<WysiwygComponentData>> components =
        WysiwygClipboard::componentsFromMimeData(mimeData, key, pathResources, keyPage, WidgetSite::of(m_view),
                                                 &refusal);
    if (refusal == WysiwygClipboard::Refusal::TooLarge) {
        const qsizetype mib = 1024 * 1024;
        ModalSeam::message(m_view, ModalQuestion::Warning, tr("Paste"),
                           tr("The components on the clipboard were not pasted: their data (%1 MiB) is more "
                              "than the %2 MiB Pavoline reads from the clipboard.")
                               .arg((mimeData->data(componentsMimeType()).size() + mib - 1) / mib)
                               .arg(WysiwygClipboard::maximumPayloadSize / mib),
                           ModalQuestion::Ok, ModalQuestion::Ok, QStringLiteral("WysiwygScene"));
        return;
    }
    addPastedComponents(text, std::move(components));
}

void WysiwygScene::addPastedComponents(const QString &text,
                                       std::vector<std::unique_ptr<WysiwygComponentData>> components)
{
    if (components.empty())
        return;
    finishAddingComponents();
    beginAdditions(text, qsizetype(components.size()));
    m_additions = std::move(components);
    // The page holds unsaved work from the first batch on: leaving it
    // (another page, another site, quitting) before the last batch asks
    // about it, and its save adds what is left first.
    emit sceneModified();
    // The first batch is added at once: a small paste is done before this
    // returns.
    addNextBatch();
}

void WysiwygScene::addDuplicates(const QString &text, QList<WysiwygComponent *> items, MakeDuplicate make)
{
    if (items.isEmpty() || !make)
        return;
    finishAddingComponents();
    std::stable_sort(items.begin(), items.end(), componentZLess);
    beginAdditions(text, items.size());
    for (const WysiwygComponent *item : std::as_const(items))
        m_duplicated.append(item->uid());
    m_makeDuplicate = std::move(make);
    emit sceneModified(); // unsaved from the first batch on, as a paste
    addNextBatch();
}

void WysiwygScene::showComponents(qsizetype count, ShowComponent show, std::function<void()> shown)
{
    finishAddingComponents();
    if (count <= 0 || !show) {
        if (shown)
            shown();
        return;
    }
    m_adding = true;
    m_showComponent = std::move(show);
    m_showCount = count;
    m_shown = std::move(shown);
    m_nextAddition = 0;
    m_addedKeys.clear();
    m_selectionBlocked = true;
    updateActions();
    refreshUndoActionMenu();
    // A page of a few components is shown before this returns.
    addNextBatch();
}

void WysiwygScene::beginAdditions(const QString &text, qsizetype count)
{
    action_unselectAllComponents();
    // The step is open while its components are added: nothing is undone
    // halfway through it.
    m_undoStack.beginMacro(text + QStringLiteral("(%1)").arg(count));
    m_additionStep = std::make_unique<WysiwygAdditionsCommand>(this);
    // A paste or a duplicate is named after its command, again when the
    // language changes.
    if (const QString command = editActionNamed(text); !command.isEmpty())
        m_additionStep->setOuterNamer(
            [command, count] { return editActionText(command) + QStringLiteral("(%1)").arg(count); });
    m_adding = true;
    m_additionText = text;
    m_nextAddition = 0;
    // Each pasted component stacks above the one before: the top is found
    // once, not by walking the page again for each.
    m_additionZ = maxZ();
    m_addedKeys.clear();
    m_selectionBlocked = true;
    updateActions();
    refreshUndoActionMenu();
}

void WysiwygScene::redoAdditions(WysiwygAdditionsCommand *step)
{
    finishAddingComponents();
    if (!step)
        return;
    m_adding = true;
    m_redoneStep = step;
    m_nextAddition = 0;
    m_addedKeys.clear();
    m_selectionBlocked = true;
    updateActions();
    refreshUndoActionMenu();
    addNextBatch();
}

void WysiwygScene::forgetRedoneAdditions(const WysiwygAdditionsCommand *step)
{
    if (!step || step != m_redoneStep)
        return;
    // The page goes with its stack: nothing is left to tell.
    m_additionTimer.stop();
    m_adding = false;
    m_redoneStep = nullptr;
    m_nextAddition = 0;
    m_selectionBlocked = false;
}

void WysiwygScene::addNextBatch()
{
    if (!m_adding || m_inBatch)
        return;
    m_inBatch = true;
    bool more = false;
    if (m_showComponent) {
        const size_t count = size_t(m_showCount);
        const size_t end = std::min(count, m_nextAddition + size_t(additionBatchSize));
        for (; m_nextAddition < end; ++m_nextAddition)
            m_showComponent(qsizetype(m_nextAddition));
        more = m_nextAddition < count;
    } else if (m_redoneStep) {
        const size_t count = size_t(m_redoneStep->additionCount());
        const size_t end = std::min(count, m_nextAddition + size_t(additionBatchSize));
        for (; m_nextAddition < end; ++m_nextAddition)
            m_redoneStep->redoAddition(int(m_nextAddition));
        more = m_nextAddition < count;
    } else if (m_additionStep) {
        const QRectF page = pageRect();
        const size_t count = m_makeDuplicate ? size_t(m_duplicated.size()) : m_additions.size();
        const size_t end = std::min(count, m_nextAddition + size_t(additionBatchSize));
        for (; m_nextAddition < end; ++m_nextAddition) {
            QString original;
            std::unique_ptr<WysiwygComponentData> data;
            if (m_makeDuplicate) {
                original = m_duplicated.at(qsizetype(m_nextAddition));
                data = m_makeDuplicate(componentItem(original));
            } else {
                data = std::move(m_additions[m_nextAddition]);
            }
            if (!data)
                continue;
            WysiwygGeometry &g = data->geometry();
            m_additionZ += 4;
            g.z = m_additionZ;
            if (g.pos.y() > page.bottom()) {
                const double y = page.bottom() - g.size.height();
                g.pos.setY(y < 0 ? 0 : int(std::trunc(y)));
            }
            auto *command = new WysiwygAddCommand(this, QString(), std::move(data), true, false, m_additionStep.get());
            command->setLookSource(original);
            command->redo();
            if (componentItem(command->key()))
                m_addedKeys.append(command->key());
        }
        more = m_nextAddition < count;
    }
    m_inBatch = false;
    if (more) {
        // The window answers (paints, scrolls, refuses edits) before the
        // next batch.
        m_additionTimer.start(0);
        return;
    }
    endAdditions();
}

void WysiwygScene::endAdditions()
{
    const bool redone = m_redoneStep != nullptr;
    m_additionTimer.stop();
    m_adding = false;
    refreshUndoActionMenu();
    m_showComponent = nullptr;
    m_showCount = 0;
    const std::function<void()> shown = std::exchange(m_shown, {});
    m_additions.clear();
    m_duplicated.clear();
    m_makeDuplicate = nullptr;
    m_nextAddition = 0;
    m_redoneStep = nullptr;
    if (m_additionStep) {
        // Its additions are made: its first redo does nothing.
        m_undoStack.push(m_additionStep.release());
        m_undoStack.endMacro();
    }
    const QStringList keys = std::exchange(m_addedKeys, {});
    if (redone || !keys.isEmpty())
        emit sceneModified();
    for (const QString &key : keys) {
        if (WysiwygComponent *item = componentItem(key))
            item->setSelected(true);
    }
    m_selectionBlocked = false;
    selectionChange(true);
    if (shown)
        shown();
    if (m_queuedDuplicates > 0)
        QMetaObject::invokeMethod(this, &WysiwygScene::makeQueuedDuplicate, Qt::QueuedConnection);
}

void WysiwygScene::makeQueuedDuplicate()
{
    // Another step may have begun meanwhile (its end asks again), or the
    // page gone with what was asked.
    if (m_adding || m_queuedDuplicates <= 0)
        return;
    --m_queuedDuplicates;
    QAction *duplicate = m_editActions.value(QStringLiteral("duplicate"));
    if (!duplicate || !duplicate->isEnabled()) {
        m_queuedDuplicates = 0; // nothing selected to duplicate any more
        return;
    }
    duplicate->trigger();
    // A few components are added at once: the next one asked follows.
    if (!m_adding && m_queuedDuplicates > 0)
        QMetaObject::invokeMethod(this, &WysiwygScene::makeQueuedDuplicate, Qt::QueuedConnection);
}

void WysiwygScene::finishAddingComponents()
{
    while (m_adding && !m_inBatch)
        addNextBatch();
}
