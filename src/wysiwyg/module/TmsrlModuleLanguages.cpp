// What every kind's module shares about languages and the canvas around it:
// the language codes it shows, the per-language masking entries of the
// context menu and the remove and properties hover buttons.

#include "wysiwyg/module/TmsrlModuleGeneric.h"

#include "core/locale/LanguageFlag.h"
#include "core/locale/LanguageNames.h"
#include "core/modal/ModalSeam.h"
#include "model/color/ColorPalette.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/language/ProjectLanguages.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygCanvasButton.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QAction>
#include <QIcon>
#include <QLocale>
#include <QMenu>
#include <QPixmap>

WebProject *TmsrlModuleGeneric::site() const
{
    // Each link from item to scene to view can be absent, for instance before the item is placed
    // in a scene.
    const WysiwygScene *scene = item() ? item()->wysiwygScene() : nullptr;
    return scene ? WidgetSite::of(scene->wysiwygView()) : nullptr;
}

ColorPalette TmsrlModuleGeneric::sitePalette() const
{
    if (const WebProject *project = site())
        return project->palette();
    // Returned by value, so a caller without a site still gets a complete palette of its own.
    ColorPalette palette;
    palette.setDefaultColors();
    return palette;
}

QString TmsrlModuleGeneric::getCurrentLangCode() const
{
    const WysiwygScene *scene = item() ? item()->wysiwygScene() : nullptr;
    const WysiwygView *view = scene ? scene->wysiwygView() : nullptr;
    if (!view) {
        ModalSeam::message(nullptr, ModalQuestion::Information, QString(),
                           QStringLiteral("dev error:TmsrlModuleGeneric::getCurrentLangCode"), ModalQuestion::Ok,
                           ModalQuestion::Ok, QStringLiteral("TmsrlModuleGeneric"));
        return QString();
    }
    // Editable items follow the language of the page, the others the language of the template. The
    // item is not null here, since a view was reached through it.
    return item()->isEditable() ? view->pageLanguageCode() : view->templateLanguageCode();
}

QString TmsrlModuleGeneric::getEffectiveLangCode() const
{
    // Without a view this still raises the warning of getCurrentLangCode() before the fallback is
    // tried.
    const QString code = getCurrentLangCode();
    if (code.isEmpty()) {
        if (const WebProject *project = site())
            return project->messageLanguage();
    }
    return code;
}

QStringList TmsrlModuleGeneric::languageCodes() const
{
    const WebProject *project = site();
    // The site is tested first, so getCurrentLangCode(), which can open a message, is not asked
    // without one.
    if (project && !getCurrentLangCode().isEmpty())
        return project->languages().languageCodes();
    // One empty code rather than an empty list: a loop over the result still runs once for a
    // component without languages.
    return { QString() };
}

void TmsrlModuleGeneric::populateContextMenu(QMenu *menu)
{
    const WebProject *site = this->site();
    const TmsrlDataGeneric *d = data();
    // The language code is asked for last, because getCurrentLangCode() shows a message when there
    // is no view.
    if (!menu || !site || !d || !site->languages().isMultilanguage() || getCurrentLangCode().isEmpty())
        return;
    const QStringList codes = site->languages().languageCodes();
    const QStringList hidden = d->hiddenLanguages();
    qsizetype visible = 0;
    // Counts over the site's codes, not over the hidden list, so a hidden code that the site does
    // not have makes no difference.
    for (const QString &code : codes)
        visible += hidden.contains(code) ? 0 : 1;
    for (const QString &code : codes) {
        // The module owns the action, as QMenu::addAction() does not take ownership of an action
        // passed to it.
        auto *action = new QAction(this);
        action->setCheckable(true);
        // The slot reads the language back from here, so the code must be stored before the action
        // can be triggered.
        action->setData(code);
        action->setIcon(QIcon(QPixmap::fromImage(languageFlagImage(QLocale(code)))));
        const QString name = languageDisplayName(code);
        if (hidden.contains(code)) {
            // Checked means hidden. A click toggles the state before triggered is emitted, so the
            // slot finds the action unchecked and shows the component again.
            action->setChecked(true);
            action->setText(tr("Show component in '%1'").arg(name));
        } else {
            action->setText(tr("Mask component in '%1'").arg(name));
            // The last visible language cannot be masked. With en, fr and de and fr hidden, two
            // remain visible and both can be masked; with de hidden too, the entry for en is
            // disabled.
            action->setEnabled(visible > 1);
        }
        connect(action, &QAction::triggered, this, &TmsrlModuleGeneric::action_masking_component_in_lang);
        menu->addAction(action);
    }
    menu->addSeparator();
}

void TmsrlModuleGeneric::action_masking_component_in_lang()
{
    // The slot depends on sender(), so a direct call finds no action and does nothing.
    auto *action = qobject_cast<QAction *>(sender());
    TmsrlDataGeneric *d = data();
    if (!action || !d)
        return;
    const QString code = action->data().toString();
    const QStringList saved = d->hiddenLanguages();
    QStringList changed = saved;
    // The new state after the click: checked adds the code, at most once, and unchecked removes
    // every occurrence of it.
    if (action->isChecked()) {
        if (!changed.contains(code))
            changed.append(code);
    } else {
        changed.removeAll(code);
    }
    // The new list is set just long enough to write the data out, then the saved one is put back.
    // The data must be unchanged when the scene receives the dump, as the change is handed to it
    // as a property change and not made here.
    d->setHiddenLanguages(changed);
    const QString dump = d->toXml(QStringLiteral("dump"), true);
    d->setHiddenLanguages(saved);
    WysiwygScene *scene = item() ? item()->wysiwygScene() : nullptr;
    // A list that ends up the same is not pushed, so no empty change is recorded with the scene.
    if (changed != saved && scene)
        scene->pushPropertiesChanged({ item() }, { dump });
    if (WysiwygView *view = scene ? scene->wysiwygView() : nullptr)
        view->refreshItemsForLanguage();
}

QList<WysiwygCanvasButton *> TmsrlModuleGeneric::createCanvasButtons()
{
    QGraphicsScene *scene = item() ? item()->scene() : nullptr;
    // The strings match the names of action_remove() and action_show_inspector() in the base
    // class. The compiler does not check them, so a renamed slot needs its string changed as well.
    // The scene passed along is null when the item is in none.
    auto *remove = new WysiwygCanvasButton(this, "action_remove", scene);
    remove->setIcon(QIcon(QStringLiteral(":/inspectors/icone_delete.png")));
    auto *inspector = new WysiwygCanvasButton(this, "action_show_inspector", scene);
    inspector->setIcon(QIcon(QStringLiteral(":/inspectors/icone_edit_properties.png")));
    return { remove, inspector };
}
