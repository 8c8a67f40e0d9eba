/*
 * Shows one checkable flag per site language after a settings button, and keeps the checked flag
 * in step with a language code that lives outside the bar and is reached through a pointer.
 * setLanguages builds the flags; a click on one runs changeLang, which writes the code, announces
 * it and calls refresh. refresh sets all the flags again from two inputs, the shared code and the
 * switch given to setMultilanguageEnabled, so it has to run after either of them changes.
 */
#include "app/pages/MultilanguageToolBar.h"

#include "core/installation/InstallationData.h"
#include "core/locale/LanguageFlag.h"
#include "core/locale/LanguageNames.h"
#include "model/language/ProjectLanguages.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>

// The pointer itself is kept, so the string must live as long as the bar uses it, and code that
// changes it elsewhere calls refresh for the flags to follow. With a null pointer no flag is
// checked and a choice is only announced.
MultilanguageToolBar::MultilanguageToolBar(QWidget *parent, QString *currentLanguage)
    : QWidget(parent)
    , m_currentLanguage(currentLanguage)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(3, 0, 3, 0);
    m_layout->setSpacing(1);
    // Hidden explicitly, so that showing the parent does not show the bar: setLanguages decides
    // whether it is seen.
    hide();
    m_settingsButton = new StylizedButton(this);
    m_settingsButton->setObjectName(QStringLiteral("multilang_settings"));
    connect(m_settingsButton, &QAbstractButton::clicked, this, &MultilanguageToolBar::langDialogSettingsRequired);
    m_group = new StylizedGroupButton(this, Qt::Horizontal);
    m_group->m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    m_group->updateLayout();
    // The settings button shares the group with the flags, which is why languageButtons has to
    // leave it out.
    m_group->addButton(m_settingsButton);
    m_layout->addWidget(m_group);
    m_modelNote = new QLabel(this);
    m_modelNote->setObjectName(QStringLiteral("model_text_note"));
    m_modelNote->setWordWrap(true);
    m_modelNote->hide();
    m_layout->addWidget(m_modelNote, 1);
}

void MultilanguageToolBar::setModelTextLanguages(const QStringList &codes)
{
    // An empty list clears the note and hides it, so a page without such languages takes no room
    // for it.
    if (!m_modelNote)
        return;
    QStringList names;
    for (const QString &code : codes)
        names << languageDisplayName(code);
    m_modelNote->setText(names.isEmpty() ? QString() : tr("Model's texts left in: %1").arg(names.join(QStringLiteral(", "))));
    m_modelNote->setToolTip(names.isEmpty() ? QString()
                                            : tr("This page still shows the model's words in these languages, "
                                                 "though you replaced them in another one. Choose the language's "
                                                 "flag and type your texts, or copy them from another language."));
    m_modelNote->setVisible(!names.isEmpty());
}

QList<StylizedButton *> MultilanguageToolBar::languageButtons() const
{
    // A list of its own, in the group's order: setLanguages can delete the buttons while it walks
    // it.
    QList<StylizedButton *> buttons;
    if (m_group)
        for (StylizedButton *button : m_group->buttons())
            if (button != m_settingsButton)
                buttons << button;
    return buttons;
}

void MultilanguageToolBar::setLanguages(const ProjectLanguages &languages)
{
    // The flags shown stay when they are those asked for (the next site
    // opened often has the same languages): every button added to or
    // removed from the group reloads the pictures of all of them.
    QStringList wanted;
    // A flag is compared by code and shown name together, and the order counts: "fr, en" against
    // "en, fr" builds the flags again, and so does a name that now reads differently. A site of
    // one language wants none, which empties the bar.
    if (languages.isMultilanguage())
        for (const QString &code : languages.languageCodes())
            wanted << code + QLatin1Char('\n') + languageDisplayName(code);
    QStringList shown;
    for (StylizedButton *button : languageButtons())
        if (QAction *action = button->defaultAction())
            shown << action->data().toString() + QLatin1Char('\n') + action->toolTip();
    if (wanted != shown) {
        for (StylizedButton *button : languageButtons()) {
            // The action is a child of the bar, not of the button: it would outlive the button,
            // and it can only be reached through the button while that still exists.
            delete button->defaultAction();
            delete button;
        }
        for (const QString &code : languages.isMultilanguage() ? languages.languageCodes() : QStringList()) {
            auto *button = new StylizedButton(this);
            auto *action = new QAction(this);
            action->setData(code);
            action->setToolTip(languageDisplayName(code));
            action->setCheckable(true);
            action->setIcon(QIcon(QPixmap::fromImage(languageFlagImage(QLocale(code)))));
            button->setDefaultAction(action);
            button->setCheckable(true);
            connect(action, &QAction::triggered, this, &MultilanguageToolBar::changeLang);
            m_group->addButton(button);
        }
    }
    setVisible(languages.isMultilanguage());
    // Needed even when the flags were kept, as the shared code may have changed since they were
    // last checked.
    refresh();
}

void MultilanguageToolBar::setMultilanguageEnabled(bool enabled)
{
    m_switch = enabled;
    refresh();
}

void MultilanguageToolBar::refresh()
{
    // While this is false, changeLang announces nothing.
    m_ready = false;
    m_settingsIconPath = InstallationData::path(ApplicationSettings::skinImagesFolder())
                         + QStringLiteral("main_toolbar/")
                         + (m_switch ? QStringLiteral("multilang_switch_on.png")
                                     : QStringLiteral("multilang_switch_off.png"));
    if (m_settingsButton)
        m_settingsButton->setIcon(QIcon(m_settingsIconPath));
    const QList<StylizedButton *> buttons = languageButtons();
    for (StylizedButton *button : buttons) {
        if (QAction *action = button->defaultAction()) {
            // Checking a button by code would emit its toggled signal; the earlier blocking state
            // is put back afterwards rather than simply cleared.
            const bool blocked = button->blockSignals(true);
            button->setChecked(m_currentLanguage && action->data().toString() == *m_currentLanguage);
            button->blockSignals(blocked);
        }
    }
    m_ready = true;
    // The button follows its action: both are set.
    for (StylizedButton *button : buttons) {
        if (QAction *action = button->defaultAction()) {
            action->setEnabled(m_switch);
            // With the switch off no flag looks chosen, but the shared code is untouched:
            // switching on again checks its flag in the loop above.
            if (!m_switch)
                action->setChecked(false);
        }
        button->setEnabled(m_switch);
        if (!m_switch)
            button->setChecked(false);
    }
}

void MultilanguageToolBar::changeLang()
{
    // The language is read from the action that sent the signal, so a direct call, without a
    // sender, does nothing.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QString code = action->data().toString();
    // Written before the signal, so that a listener reading the shared string already finds the
    // new language.
    if (m_currentLanguage)
        *m_currentLanguage = code;
    if (m_ready)
        emit langChanged(code);
    // A click toggles a checkable action, so choosing the current language again would uncheck it:
    // the flags are set back from the shared code.
    refresh();
}

#include "moc_MultilanguageToolBar.cpp"
