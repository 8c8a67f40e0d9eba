#pragma once

#include "resources/preview/ImagePreview.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class PageProperties;
class PickerColorWidget;
class PickerImageWidget;
class QCheckBox;
class QComboBox;
class QPushButton;
class WebProject;

// Edits, in place, the background colour and image, the workspace size and
// centring and the footer page of a page's properties record (owned by the
// page properties dialog, which outlives the widget).
class WebPageStandardBgPropsWidget : public QWidget
{
    Q_OBJECT

public:
    // The site gives the pages a footer can be taken from.
    WebPageStandardBgPropsWidget(QWidget *parent, PageProperties *properties, WebProject *project);

    // The entries of a size box: the current value below the minimum first,
    // then minimum, minimum + 100, ... below the maximum with the current
    // value slotted in, then the maximum.
    static QList<int> sizeItems(int minimum, int maximum, int current);
    // The largest size offered: 2880, or 30000 on an HTML-only site; never
    // below the current value.
    static int maximumSize(int current, const WebProject *site);

    QComboBox *widthBox() const { return m_cbWidth; }
    QComboBox *heightBox() const { return m_cbHeight; }
    QPushButton *removeFooterButton() const { return m_butRemoveFooterPage; }
    ImagePreview *footerPreview() const { return m_footerPreview; }

public slots:
    void chooseFooterPage();
    void removeFooterPage();
    void checkboxCenteredChange(bool on);
    void onWorkspaceWidthChange(int index);
    void onWorkspaceHeightChange(int index);
    void onEditWidthChanged(const QString &text);
    void onEditHeightChanged(const QString &text);

private:
    void fillSizeBox(QComboBox *box, int minimum, int value);
    static int clampedValue(const QComboBox *box);
    void applyWorkspaceWidth();
    void applyWorkspaceHeight();
    void updateFooterPreview();

    WebProject *m_project = nullptr;
    PageProperties *m_properties = nullptr;
    QPointer<ImagePreview> m_footerPreview;
    PickerColorWidget *m_butColorBg = nullptr;
    PickerImageWidget *m_butImgBg = nullptr;
    QComboBox *m_cbWidth = nullptr;
    QComboBox *m_cbHeight = nullptr;
    QCheckBox *m_checkboxCentered = nullptr;
    QPushButton *m_butChooseFooterPage = nullptr;
    QPushButton *m_butRemoveFooterPage = nullptr;
};
