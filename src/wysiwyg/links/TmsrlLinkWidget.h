#pragma once

#include "model/link/HyperLink.h"
#include "wysiwyg/links/TmsrlLinkServices.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class StylizedButton;
class StylizedGroupButton;
class WysiwygInspector;

// The one editor of a link, embedded in the hyperlink sheet, in the link
// dialog and in the sheets of media kinds. It offers only the kinds of link
// its owner allows (a bit set, below), fills its choices from the open site
// (pages, files, languages, the frames of the page being edited and the
// anchors of the linked page), remembers per kind what the user last
// entered, and reports every completed change by valueXmlChanged (the link
// as "dump" text) and then valueChanged. setXmlValue/valueXmlChanged are
// the pair the properties manager binds.
//
// Owners call reload() (or change the allowed set) before they show a new
// value, so what one component or dialog remembered never reaches the next.
class TmsrlLinkWidget : public QWidget
{
    Q_OBJECT
public:
    // The allowed kinds, as bits.
    enum AllowedKind {
        AllowFile = 0x01,
        AllowEmail = 0x02,
        AllowPage = 0x04,
        AllowWeb = 0x08,
        NoEmptyLink = 0x10,      // "No link" is not offered; an empty value takes the first kind
        ShowDestination = 0x20,  // target window, and the anchor of page links
        AllowLanguage = 0x40,    // only while the site is multilingual
        AllowMarketCart = 0x80,
    };

    TmsrlLinkWidget(QWidget *parent, int allowedKinds, WysiwygInspector *inspector = nullptr);
    ~TmsrlLinkWidget() override;

    void setInspector(WysiwygInspector *inspector);
    void setAllowedLinkTypes(int kinds);
    int allowedLinkTypes() const { return m_allowedKinds; }
    void setFileFilters(const QStringList &filters) { m_fileFilters = filters; }
    void setSpecialCharNoteVisible(bool visible);
    // Rebuilds every choice from the open site and forgets what was
    // remembered per kind.
    void reload();
    void setValue(const HyperLink &link);
    // The link being edited.
    const HyperLink &value() const { return m_link; }

    QComboBox *kindBox() const { return m_kindBox; }
    QComboBox *targetBox() const { return m_targetBox; }
    QComboBox *anchorBox() const { return m_anchorBox; }
    QLineEdit *webEdit() const { return m_webEdit; }
    QLineEdit *emailEdit() const { return m_emailEdit; }
    TmsrlLinkTree *pagesTree() const { return m_pagesTree; }
    TmsrlLinkTree *filesTree() const { return m_filesTree; }
    TmsrlLinkLanguageBox *languageBox() const { return m_languageBox; }
    TmsrlLinkLanguageBox *pageLanguageBox() const { return m_pageLanguageBox; }
    StylizedButton *addFileButton() const { return m_addFileButton; }
    // The page of the stack shown for a link type.
    QWidget *pageOfType(int type) const;

signals:
    void sig_keyDoubleClic();
    void valueChanged(const HyperLink &link);
    void valueXmlChanged(const QString &xml);

public slots:
    void setXmlValue(const QString &xml);

protected slots:
    void onTypeLinkChanged(int index);
    void onTypeLinkChanged();
    void onInternetUrlChanged(const QString &text);
    void onEmailChanged(const QString &text);
    void onTargetLanguageChange(const QString &code);
    void onLangPageContextChange(const QString &code);
    void onLinkTargetChanged(int index);
    void onLinkTargetLocationChanged(int index);
    void onPageViewChanged(const QString &key, bool isFolder);
    void onFilesViewChanged(const QString &key, bool isFolder);
    void onAddResourceFiles();
    void updateInterface();

private:
    void buildForm();
    void showPageOfType(int type);
    void fillAnchors(const QString &pageKey);
    void updateLinkLabel();
    void selectTarget();
    void commitLink();

    HyperLink m_link;
    std::array<HyperLink, 10> m_remembered;
    int m_allowedKinds = 0;
    int m_kindsAtLastRebuild = 0;
    QPointer<WysiwygInspector> m_inspector;
    QStringList m_fileFilters;

    QLabel *m_information = nullptr;
    QComboBox *m_kindBox = nullptr;
    QGroupBox *m_destination = nullptr;
    QComboBox *m_targetBox = nullptr;
    QComboBox *m_anchorBox = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_cartNote = nullptr;
    QLabel *m_selectedPage = nullptr;
    QLineEdit *m_webEdit = nullptr;
    QLineEdit *m_emailEdit = nullptr;
    StylizedGroupButton *m_fileButtons = nullptr;
    StylizedButton *m_addFileButton = nullptr;
    QPointer<TmsrlLinkTree> m_pagesTree;
    QPointer<TmsrlLinkTree> m_filesTree;
    QPointer<TmsrlLinkLanguageBox> m_languageBox;
    QPointer<TmsrlLinkLanguageBox> m_pageLanguageBox;
    std::array<QWidget *, 7> m_pages{};
};
