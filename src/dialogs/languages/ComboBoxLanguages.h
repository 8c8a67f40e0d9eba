#pragma once

#include <QComboBox>

#include <functional>

class LanguageDependantData;
class LanguageDependantDataList;

// A drop-down of the open site's languages, shown only while the site is
// multilingual. It remembers one language code, set by its owner or chosen by
// the user, even while hidden. It reports a choice by langChanged before it
// takes the new code, so a receiver that reads currentLanguage() while
// handling it still gets the code being left. Paired with a per-language data
// list, it also hands the data of the language left and entered to a receiver.
class ComboBoxLanguages : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBoxLanguages(QWidget *parent = nullptr);

    // Refills the entries from the open site (the default entry first when
    // asked); the remembered code and the visibility stay.
    void reload(bool withDefault);
    // Active (and shown) exactly while the open site is multilingual.
    void updateVisibility();
    void setCurrentLanguage(const QString &code);
    QString currentLanguage() const { return m_currentLanguage; }
    bool isActive() const { return m_active; }

    // Pairs the box with a list (not owned) and a slot taking
    // (LanguageDependantData*, bool); only the first call counts.
    void associateLanguageData(LanguageDependantDataList *list, QObject *receiver, const char *slot);
    void associateLanguageData(LanguageDependantDataList *list, QObject *context,
                               std::function<void(LanguageDependantData *, bool)> receiver);

signals:
    void langChanged(const QString &code);
    void langDatasReadyForTransfert(LanguageDependantData *data, bool flow_get);

private slots:
    void selectionLangChange(int n);
    void onAssociatedLangDataLanguageChange(const QString &code);

private:
    bool startAssociation(LanguageDependantDataList *list);
    void handOver(const QString &code, bool flowGet);

    bool m_withDefault = false;
    QString m_currentLanguage;
    bool m_active = false;
    LanguageDependantDataList *m_languageData = nullptr;
};
