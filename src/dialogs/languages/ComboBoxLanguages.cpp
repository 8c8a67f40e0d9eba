/*
 * Keeps a drop-down of language codes in step with a remembered code, and passes per-language data
 * to a receiver when the user changes language. Each entry shows a display name and carries its
 * code as item data. A user's choice goes through selectionLangChange(), which emits langChanged
 * while the old code is still remembered; the paired list relies on this to hand out the data
 * being left and then the data being entered. Changes made by code through setCurrentLanguage() or
 * reload() emit no langChanged.
 */
#include "dialogs/languages/ComboBoxLanguages.h"

#include "core/locale/LanguageNames.h"
#include "model/language/LanguageDependantDataList.h"
#include "model/language/ProjectLanguages.h"
#include "project/core/WebProject.h"
#include "wysiwyg/pageview/WidgetSite.h"

ComboBoxLanguages::ComboBoxLanguages(QWidget *parent) : QComboBox(parent)
{
    reload(false);
    updateVisibility();
    // activated() comes from the user's choices only, so the setCurrentIndex() and clear() calls
    // in this class do not report a language change.
    connect(this, &QComboBox::activated, this, &ComboBoxLanguages::selectionLangChange);
    // Filling an empty combo box selects its first entry, so the first language is remembered at
    // the start. With no site the index is -1 and the code stays empty.
    if (currentIndex() >= 0)
        m_currentLanguage = itemData(currentIndex()).toString();
}

void ComboBoxLanguages::reload(bool withDefault)
{
    // The flag is kept even when there is no site to read, because setCurrentLanguage() uses it to
    // decide whether an empty code may show the box.
    m_withDefault = withDefault;
    WebProject *project = WidgetSite::of(this);
    if (!project)
        return;
    // Refilling moves the selection to the first entry while the remembered code stays, so an
    // owner that reloads has to call setCurrentLanguage() to line the two up again.
    clear();
    if (m_withDefault)
        addItem(tr("default_target_lang"), QString());
    for (const QString &code : project->languages().languageCodes())
        addItem(languageDisplayName(code), code);
}

void ComboBoxLanguages::updateVisibility()
{
    WebProject *project = WidgetSite::of(this);
    m_active = project && project->languages().isMultilanguage();
    setVisible(m_active);
}

void ComboBoxLanguages::setCurrentLanguage(const QString &code)
{
    // On a site with one language the code is remembered without touching the entries or the
    // visibility.
    if (!m_active) {
        m_currentLanguage = code;
        return;
    }
    if (code.isEmpty()) {
        m_currentLanguage = code;
        setVisible(m_withDefault);
        return;
    }
    const int index = findData(code, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        m_currentLanguage = code;
        setCurrentIndex(index);
        show();
        return;
    }
    // An unknown code shows the default (or an empty) entry and keeps the
    // remembered code, so nothing is lost until the owner sets another one.
    if (findData(QString(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        insertItem(0, QString(), QString());
        setCurrentIndex(0);
    }
    show();
}

void ComboBoxLanguages::selectionLangChange(int n)
{
    if (!m_active)
        return;
    const QString code = n >= 0 ? itemData(n).toString() : QString();
    // The signal has to go out before the assignment: onAssociatedLangDataLanguageChange() reads
    // m_currentLanguage as the language being left.
    emit langChanged(code);
    m_currentLanguage = code;
}

bool ComboBoxLanguages::startAssociation(LanguageDependantDataList *list)
{
    // A second pairing is refused and leaves the first list and its connections in place; a second
    // connection would hand the data out twice for one choice.
    if (m_languageData)
        return false;
    m_languageData = list;
    connect(this, &ComboBoxLanguages::langChanged, this, &ComboBoxLanguages::onAssociatedLangDataLanguageChange);
    return true;
}

void ComboBoxLanguages::associateLanguageData(LanguageDependantDataList *list, QObject *receiver, const char *slot)
{
    if (!startAssociation(list))
        return;
    connect(this, SIGNAL(langDatasReadyForTransfert(LanguageDependantData*,bool)), receiver, slot);
    // The receiver is connected first and then gets the current language's data at once, without
    // waiting for a choice. The list must not be null, as handOver() uses it unchecked.
    handOver(m_currentLanguage, true);
}

void ComboBoxLanguages::associateLanguageData(LanguageDependantDataList *list, QObject *context,
                                              std::function<void(LanguageDependantData *, bool)> receiver)
{
    if (!startAssociation(list))
        return;
    // The connection ends when the context object is destroyed, so the function is not called
    // after that.
    connect(this, &ComboBoxLanguages::langDatasReadyForTransfert, context, std::move(receiver));
    handOver(m_currentLanguage, true);
}

void ComboBoxLanguages::onAssociatedLangDataLanguageChange(const QString &code)
{
    if (!m_languageData)
        return;
    // Going from "fr" to "en" emits the "fr" data with false, then the "en" data with true.
    // Picking the language already shown does the same with one code, so its data goes out and
    // comes back.
    handOver(m_currentLanguage, false);
    handOver(code, true);
}

void ComboBoxLanguages::handOver(const QString &code, bool flowGet)
{
    // A language without data emits nothing, so the receiver keeps what it had.
    if (LanguageDependantData *data = m_languageData->languageData(code, false, nullptr))
        emit langDatasReadyForTransfert(data, flowGet);
}

#include "moc_ComboBoxLanguages.cpp"
