// Copy, paste and duplicate on the base canvas, which has no site or page:
// it copies and pastes with an empty context.

#include "wysiwyg/canvas/WysiwygScene.h"

#include "core/general/GeometryFunctions.h"
#include "core/modal/ModalSeam.h"
#include "model/component/ComponentsMimeType.h"
#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/clipboard/WysiwygClipboard.h"
#include "wysiwyg/undo/WysiwygAddCommand.h"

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
    addPastedComponents(text, WysiwygClipboard::duplicatesOf(selected, QString(), QString(), QString()));
}

void WysiwygScene::pasteComponents(const QString &text, const QMimeData *mimeData, const QString &key,
                                   const QString &pathResources, const QString &keyPage)
{
    WysiwygClipboard::Refusal refusal = WysiwygClipboard::Refusal::None;
    std::vector<std::unique_ptr<WysiwygComponentData>> components =
        WysiwygClipboard::componentsFromMimeData(mimeData, key, pathResources, keyPage, &refusal);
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
    action_unselectAllComponents();
    m_undoStack.beginMacro(text + QStringLiteral("(%1)").arg(components.size()));
    m_adding = true;
    m_additionText = text;
    m_additions = std::move(components);
    m_nextAddition = 0;
    // Each pasted component stacks above the one before: the top is found
    // once, not by walking the page again for each.
    m_additionZ = maxZ();
    m_addedKeys.clear();
    m_selectionBlocked = true;
    updateActions();
    // The first batch is added at once: a small paste is done before this
    // returns.
    addNextBatch();
}

void WysiwygScene::addNextBatch()
{
    if (!m_adding)
        return;
    const QRectF page = pageRect();
    const size_t end = std::min(m_additions.size(), m_nextAddition + size_t(additionBatchSize));
    for (; m_nextAddition < end; ++m_nextAddition) {
        std::unique_ptr<WysiwygComponentData> data = std::move(m_additions[m_nextAddition]);
        WysiwygGeometry &g = data->geometry();
        m_additionZ += 4;
        g.z = m_additionZ;
        if (g.pos.y() > page.bottom()) {
            const double y = page.bottom() - g.size.height();
            g.pos.setY(y < 0 ? 0 : int(std::trunc(y)));
        }
        auto *command = new WysiwygAddCommand(this, QString(), std::move(data), true, false);
        m_undoStack.push(command);
        if (componentItem(command->key()))
            m_addedKeys.append(command->key());
    }
    if (m_nextAddition < m_additions.size()) {
        // The window answers (paints, scrolls, refuses edits) before the
        // next batch.
        m_additionTimer.start(0);
        return;
    }
    endAdditions();
}

void WysiwygScene::endAdditions()
{
    m_additionTimer.stop();
    m_adding = false;
    m_additions.clear();
    m_nextAddition = 0;
    m_undoStack.endMacro();
    const QStringList keys = std::exchange(m_addedKeys, {});
    if (!keys.isEmpty())
        emit sceneModified();
    for (const QString &key : keys) {
        if (WysiwygComponent *item = componentItem(key))
            item->setSelected(true);
    }
    m_selectionBlocked = false;
    selectionChange(true);
}

void WysiwygScene::finishAddingComponents()
{
    while (m_adding)
        addNextBatch();
}
