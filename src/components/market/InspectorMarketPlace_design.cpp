/*
 * Builds the form for a shop's design and ties its controls to the design fields of the selected
 * shop's working copy. The constructor creates each control under a fixed name, and refresh()
 * looks the controls up by those names to bind them, so the two lists of names must agree. The
 * zone combo only switches the stacked pages and is bound to no field. After a property change,
 * the handler either lets the general sheet commit its item list or has each selected shop prepare
 * its item images. m_currentData marks that a shop is bound: refresh() sets it and
 * bindingsCleared() drops it.
 */
#include "components/market/InspectorMarketPlace_design.h"

#include "components/market/InspectorMarketPlace_general.h"
#include "components/market/MarketPlaceDesign.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlModuleMarketPlace.h"
#include "model/text/TextStyle.h"
#include "project/core/WebProject.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/gradient/PickerGradientWidget.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>

namespace {
// The constant exists for its initialiser: running the lambda registers the sheet before anything
// can ask the factory for it by way of main().
const bool marketDesignRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorMarketPlace_design>();
    return true;
}();

// The texts of this form, kept in the catalogue under the form's context.
struct MarketDesignTexts
{
    // Supplies a static tr() with the form's context, so the lookup does not depend on the name of
    // the sheet class.
    Q_DECLARE_TR_FUNCTIONS(inspect_marketplace_designClass)
};

// Offers 0 to count - 1 pixels and stores the number itself as item data, which is what an integer
// binding can use without parsing the text. A count of 20 gives "0 px" to "19 px".
void fillPixels(QComboBox *combo, int count)
{
    for (int n = 0; n < count; ++n)
        combo->addItem(QStringLiteral("%1 px").arg(n), n);
}

// Offers every size from 8 to 28, then six larger steps, 27 entries in all. The item data is the
// plain integer, so position and value differ: the first entry, at position 0, stands for size 8.
void fillSizes(QComboBox *combo)
{
    QList<int> sizes;
    for (int s = 8; s <= 28; ++s)
        sizes << s;
    sizes << 36 << 48 << 60 << 72 << 84 << 96;
    for (int s : sizes)
        combo->addItem(QString::number(s), s);
}

} // namespace

// Names the widget and files it in m_controls under that name, then returns it with its own type
// so that creation and layout fit in one expression. Names have to be unique within the sheet,
// since the name is the key by which a control is found again.
template <typename T>
T *InspectorMarketPlace_design::add(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    m_controls.insert(widget->objectName(), widget);
    return widget;
}

InspectorMarketPlace_design::InspectorMarketPlace_design(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QStringLiteral("inspect_marketplace_designClass"));
    setWindowTitle(MarketDesignTexts::tr("inspect_marketplace_designClass"));
    resize(226, 566);
    setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal;}")));

    // Starts from an invalid QColor, because no shop is known yet; the colour field is bound in
    // refresh().
    const auto colour = [this](const char *name) {
        auto *picker = add(new ColorControlPicker(this, QColor(), false), name);
        picker->setFixedSize(20, 20);
        return picker;
    };
    const auto gradient = [this](const char *name) {
        auto *picker = add(new PickerGradientWidget(this), name);
        picker->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}")));
        // The picker sizes its editor from its own size when bound and asks
        // the form for that size: given none, it stays a clipped strip.
        picker->setFixedSize(166, 81);
        // Has to follow setFixedSize(), since binding reads the picker's size. The null binding
        // only settles the layout; refresh() later binds the real gradient.
        picker->bindValue(nullptr, nullptr, nullptr, {});
        return picker;
    };
    const auto combo = [this](const char *name) { return add(new QComboBox(this), name); };

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *layoutGroup = new QGroupBox(MarketDesignTexts::tr("Product layout management:"), this);
    layoutGroup->setFlat(true);
    auto *layoutForm = new QFormLayout(layoutGroup);
    for (const char *name : {"cb_product_width", "cb_product_height"}) {
        auto *spin = add(new QSpinBox(this), name);
        spin->setRange(50, 1500);
        spin->setSuffix(QStringLiteral(" px"));
        // Without keyboard tracking the value changes only once typing is finished, so entering
        // 1200 does not first report 120 and resize the products on the way.
        spin->setKeyboardTracking(false);
        layoutForm->addRow(qstrcmp(name, "cb_product_width") == 0 ? MarketDesignTexts::tr("W:") : MarketDesignTexts::tr("H:"), spin);
    }
    auto *font = add(new QFontComboBox(this), "cb_font_desc");
    for (const QString &family : TextStyle::fontFamilies())
        font->addItem(family, family);
    layoutForm->addRow(font);
    auto *arrangements = combo("cb_layout_index");
    arrangements->setIconSize(QSize(120, 60));
    // Stops at the first layout without a preview, so the entries stay contiguous and position
    // equals layout number. If number 6 had no preview, the combo would offer 0 to 5. The number
    // is kept as item data and ends up in layout_product_index.
    for (int n = 0; n < 15; ++n) {
        const QImage preview = MarketPlaceDesign::layoutPreview(n, QSize(120, 60));
        if (preview.isNull())
            break;
        arrangements->addItem(QIcon(QPixmap::fromImage(preview)), QString(), n);
    }
    layoutForm->addRow(arrangements);
    outer->addWidget(layoutGroup);

    auto *designGroup = new QGroupBox(MarketDesignTexts::tr("Design and Colors"), this);
    designGroup->setFlat(true);
    auto *designLayout = new QVBoxLayout(designGroup);
    m_zones = add(new QComboBox(this), "cb_stacked_layout");
    // The item data of these four entries is the index of the matching page in m_pages, so the
    // pages below must be created in the same order: global, description, price, image.
    m_zones->addItem(QCoreApplication::translate("InspectorMarketPlace_design", "Global Layout zone"), 0);
    m_zones->addItem(QCoreApplication::translate("InspectorMarketPlace_design", "Description Layout zone"), 1);
    m_zones->addItem(QCoreApplication::translate("InspectorMarketPlace_design", "Price Layout zone"), 2);
    m_zones->addItem(QCoreApplication::translate("InspectorMarketPlace_design", "Image Layout zone"), 3);
    // activated is emitted only for a choice made by the user, so the setCurrentIndex() call at
    // the end of the constructor does not reach the handler.
    connect(m_zones, &QComboBox::activated, this, &InspectorMarketPlace_design::onZoneLayoutChanged);
    designLayout->addWidget(m_zones);
    m_pages = add(new QStackedWidget(this), "stacked_layout");
    designLayout->addWidget(m_pages);

    // Creates a page, appends it to the stack and returns its form for filling. The widget starts
    // without a parent because the stack takes it over in addWidget(). The order of the calls
    // decides the page index.
    const auto page = [this](const char *name) {
        auto *widget = add(new QWidget, name);
        m_pages->addWidget(widget);
        auto *form = new QFormLayout(widget);
        // The sheet is narrow: every label sits over its control, so that a
        // page's height does not depend on its width (the stacked pages are
        // given the height they ask for at their preferred width, and rows
        // wrapped afterwards would lie over one another).
        form->setRowWrapPolicy(QFormLayout::WrapAllRows);
        return form;
    };
    const auto background = [&gradient](QFormLayout *form, const char *name) {
        form->addRow(MarketDesignTexts::tr("Background"), gradient(name));
    };
    QFormLayout *global = page("page_global");
    background(global, "gradient_bg_prod_global");
    global->addRow(MarketDesignTexts::tr("Separator"), colour("bt_prod_col_separator"));
    global->addRow(MarketDesignTexts::tr("Border"), colour("bt_prod_global_col_border"));
    global->addRow(MarketDesignTexts::tr("Corner"), combo("cb_prod_global_corner"));
    global->addRow(MarketDesignTexts::tr("Global outer margin"), combo("bt_prod_global_outer_margin"));
    global->addRow(MarketDesignTexts::tr("Global inner margin"), combo("bt_prod_global_inner_margin"));
    QFormLayout *description = page("page_description");
    background(description, "gradient_bg_prod_description");
    description->addRow(MarketDesignTexts::tr("Border"), colour("bt_prod_desc_col_border"));
    // Colour and size share one row, as they do for the price text and the card link further down.
    auto *descText = new QHBoxLayout;
    descText->addWidget(colour("bt_col_desc_1"));
    descText->addWidget(combo("cb_size_font_desc"));
    description->addRow(MarketDesignTexts::tr("Description text"), descText);
    description->addRow(MarketDesignTexts::tr("Corner"), combo("cb_prod_desc_corner"));
    description->addRow(MarketDesignTexts::tr("Outer margin"), combo("cb_prod_desc_outer_margin"));
    description->addRow(MarketDesignTexts::tr("Inner margin"), combo("cb_prod_desc_inner_margin"));
    QFormLayout *price = page("page_price");
    background(price, "gradient_bg_prod_price");
    price->addRow(MarketDesignTexts::tr("Border"), colour("bt_prod_price_col_border"));
    auto *priceText = new QHBoxLayout;
    priceText->addWidget(colour("bt_col_price"));
    priceText->addWidget(combo("cb_size_font_price"));
    price->addRow(MarketDesignTexts::tr("Price text"), priceText);
    price->addRow(MarketDesignTexts::tr("Corner"), combo("cb_prod_price_corner"));
    price->addRow(MarketDesignTexts::tr("Outer margin"), combo("cb_prod_price_outer_margin"));
    QFormLayout *image = page("page_image");
    image->addRow(add(new QCheckBox(MarketDesignTexts::tr("Image has shadow"), this), "cb_img_has_shadow"));
    image->addRow(add(new QCheckBox(MarketDesignTexts::tr("Crop thumbnail"), this), "cb_crop_thumbnail"));
    image->addRow(MarketDesignTexts::tr("Margin"), combo("cb_prod_image_margin"));
    outer->addWidget(designGroup);

    auto *displayGroup = new QGroupBox(MarketDesignTexts::tr("General display options"), this);
    displayGroup->setFlat(true);
    auto *displayForm = new QFormLayout(displayGroup);
    // The text is a separate label because a check box does not wrap its own text, and the sheet
    // is narrow.
    auto *cardLabel = new QLabel(MarketDesignTexts::tr("Display card link"), this);
    cardLabel->setWordWrap(true);
    displayForm->addRow(add(new QCheckBox(this), "cb_display_card_link"), cardLabel);
    auto *cardRow = new QHBoxLayout;
    cardRow->addWidget(colour("bt_col_card_link"));
    cardRow->addWidget(combo("cb_size_font_card_link"));
    displayForm->addRow(MarketDesignTexts::tr("Card link"), cardRow);
    outer->addWidget(displayGroup);
    outer->addWidget(add(new QCheckBox(MarketDesignTexts::tr("Active text vectorization"), this), "cb_text_vectorization"));
    outer->addStretch();

    // The lists are filled only now because the combos are looked up by name and must all exist.
    // The casts are unchecked: a name listed here must belong to a control made as a combo box.
    for (const char *name : {"cb_size_font_desc", "cb_size_font_price", "cb_size_font_card_link"})
        fillSizes(static_cast<QComboBox *>(control(QString::fromLatin1(name))));
    // Margins run from 0 to 19 px.
    for (const char *name : {"bt_prod_global_inner_margin", "cb_prod_desc_outer_margin", "cb_prod_desc_inner_margin",
                             "cb_prod_image_margin", "cb_prod_price_outer_margin", "bt_prod_global_outer_margin"})
        fillPixels(static_cast<QComboBox *>(control(QString::fromLatin1(name))), 20);
    // Corner sizes run from 0 to 14 px, a shorter range than the margins.
    for (const char *name : {"cb_prod_price_corner", "cb_prod_global_corner", "cb_prod_desc_corner"})
        fillPixels(static_cast<QComboBox *>(control(QString::fromLatin1(name))), 15);

    connect(manager(), &WysiwygPropertiesManager::propertiesChanged, this,
            &InspectorMarketPlace_design::onPropertiesChanged);
    // Runs after the whole form is built, since findChildren() sees only the group boxes that
    // exist at that moment.
    for (QGroupBox *group : findChildren<QGroupBox *>())
        setWidgetFont(group, 11, true);
    // Sets the combo and the stack separately, because a change of index from code does not run
    // onZoneLayoutChanged(), which would otherwise keep them in step.
    m_zones->setCurrentIndex(0);
    m_pages->setCurrentIndex(0);
}

InspectorMarketPlace_design::~InspectorMarketPlace_design() = default;

QString InspectorMarketPlace_design::iconFileName() const
{
    return QStringLiteral("market_design.png");
}

// Binds each control to a field of the shop's working copy. m_currentData is cleared first, so
// that a module or data of another kind leaves the sheet with no current shop instead of the
// previous one.
void InspectorMarketPlace_design::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    m_currentData = nullptr;
    auto *shopModule = dynamic_cast<TmsrlModuleMarketPlace *>(module);
    auto *shop = dynamic_cast<TmsrlDataMarketPlace *>(workingCopy);
    if (!shopModule || !shop)
        return;
    m_currentData = shop;
    m_languageCode = shopModule->getCurrentLangCode();
    shop->languageData(m_languageCode);
    // A reference, not a copy: the bindings below receive the addresses of these fields, so edits
    // land directly in the working copy, which has to outlive the bindings.
    MarketPlaceDesign &d = shop->design;
    WysiwygPropertiesManager *m = manager();
    const auto w = [this](const char *name) { return control(QString::fromLatin1(name)); };
    // The control name picks the widget and the cast is unchecked, so the name must be one the
    // constructor gave to a combo box. The bound value is the integer stored as item data there.
    const auto comboInt = [&](const char *name, int *field) { m->bindComboInt(static_cast<QComboBox *>(w(name)), field); };
    const auto colour = [&](const char *name, TmsrlColor *field) { m->bindColor(w(name), field); };
    m->bindInt(w("cb_product_width"), &d.prod_width);
    m->bindInt(w("cb_product_height"), &d.prod_height);
    m->bindFontCombo(static_cast<QFontComboBox *>(w("cb_font_desc")), &d.desc_font_family);
    colour("bt_prod_col_separator", &d.prod_color_separator);
    comboInt("bt_prod_global_outer_margin", &d.prod_global_outer_margin);
    comboInt("bt_prod_global_inner_margin", &d.prod_global_inner_margin);
    // A gradient is bound as one whole value, unlike the colours and margins, which are bound
    // field by field.
    m->bindXmlValue(w("gradient_bg_prod_global"), &d.prod_global_bg_gradient);
    colour("bt_prod_global_col_border", &d.prod_global_col_border);
    comboInt("cb_prod_global_corner", &d.prod_global_corner);
    comboInt("cb_layout_index", &d.layout_product_index);
    m->bindXmlValue(w("gradient_bg_prod_description"), &d.prod_desc_gradiend_bg);
    colour("bt_prod_desc_col_border", &d.prod_desc_col_border);
    comboInt("cb_size_font_desc", &d.prod_desc_size_text);
    colour("bt_col_desc_1", &d.prod_desc_col_text_1);
    comboInt("cb_prod_desc_outer_margin", &d.prod_desc_outer_margin);
    comboInt("cb_prod_desc_inner_margin", &d.prod_desc_inner_margin);
    comboInt("cb_prod_desc_corner", &d.prod_desc_corner);
    comboInt("cb_size_font_price", &d.prod_price_size_text);
    colour("bt_col_price", &d.prod_price_col_text_1);
    m->bindXmlValue(w("gradient_bg_prod_price"), &d.prod_price_col_bg);
    colour("bt_prod_price_col_border", &d.prod_price_col_border);
    comboInt("cb_prod_price_outer_margin", &d.prod_price_outer_margin);
    comboInt("cb_prod_price_corner", &d.prod_price_corner);
    m->bindCheckBox(static_cast<QCheckBox *>(w("cb_crop_thumbnail")), &d.crop_thumb);
    m->bindCheckBox(static_cast<QCheckBox *>(w("cb_img_has_shadow")), &d.img_has_shadow);
    comboInt("cb_prod_image_margin", &d.prod_img_margin);
    comboInt("cb_size_font_card_link", &d.size_link_goto_card);
    colour("bt_col_card_link", &d.col_link_goto_card);
    m->bindCheckBox(static_cast<QCheckBox *>(w("cb_display_card_link")), &d.display_link_card);
    // This field comes from the shop itself rather than from its design.
    m->bindCheckBox(static_cast<QCheckBox *>(w("cb_text_vectorization")), shop->textVectorField());
}

// Does nothing until refresh() has bound a shop.
void InspectorMarketPlace_design::onZoneLayoutChanged(int index)
{
    if (!m_currentData)
        return;
    // Takes the page from the item data rather than from the position in the combo. The check
    // keeps to the four pages, 0 to 3; choosing the price zone, for instance, gives 2 and shows
    // the third page.
    const int page = m_zones->itemData(index).toInt();
    if (page >= 0 && page <= 3)
        m_pages->setCurrentIndex(page);
}

// Takes one of two routes. With a single shop that the general sheet is also editing, that sheet
// commits its list. Otherwise, as with three shops selected, each shop prepares the images of its
// own items.
void InspectorMarketPlace_design::onPropertiesChanged()
{
    const QList<WysiwygModuleGeneric *> modules = manager()->modules();
    WysiwygInspector *owner = inspector();
    // Null when there is no inspector or when the sheet found under that name is of another type;
    // the test below then falls through to the loop.
    auto *general = owner ? dynamic_cast<InspectorMarketPlace_general *>(
                                owner->sheet(QStringLiteral("InspectorMarketPlace_general")))
                          : nullptr;
    // The general sheet's list belongs to one shop: it may commit only when
    // that shop is the one selected, else the list would land on another.
    if (modules.size() == 1 && general && general->workingCopy()
        && general->workingCopy() == modules.first()->workingCopy()) {
        // Returns at once, so the loop below does not run for this shop as well.
        general->commitItemList();
        return;
    }
    WebProject *project = site();
    // Without a project the folder passed on is an empty string.
    const QString imagesFolder = project ? project->context().imagesFolder() : QString();
    for (WysiwygModuleGeneric *module : modules) {
        // Selected components that are not shops fail the cast and are skipped.
        if (auto *shop = dynamic_cast<TmsrlDataMarketPlace *>(module->workingCopy()))
            shop->market_items.prepareImages(*shop, imagesFolder);
    }
}

// Forgets the shop so that no pointer to its working copy is kept once the bindings are gone; the
// zone combo then has no effect until the next successful refresh().
void InspectorMarketPlace_design::bindingsCleared()
{
    m_currentData = nullptr;
}

#include "moc_InspectorMarketPlace_design.cpp"
