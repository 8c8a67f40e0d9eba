#pragma once

#include <QGraphicsItem>

#include <memory>

class WysiwygModuleGeneric;

// The graphics item that shows one component on the page canvas. It owns the
// module behind it (the module owns the component's data) and asks it to
// paint. Master-page components are shown but not editable. While the
// selection frame's handles resize the item, its module leaves its cached
// renderings alone until the resize ends.
class WysiwygComponent : public QGraphicsItem
{
public:
    enum { Type = QGraphicsItem::UserType + 1 };

    // Takes the module and becomes its item.
    WysiwygComponent(std::unique_ptr<WysiwygModuleGeneric> module, bool editable,
                     QGraphicsItem *parent = nullptr);
    ~WysiwygComponent() override;

    int type() const override { return Type; }
    WysiwygModuleGeneric *module() const { return m_module.get(); }
    bool isEditable() const { return m_editable; }
    bool isResizing() const { return m_resizing; }
    void setResizing(bool on) { m_resizing = on; }
    // The component's stacking value (its geometry's z).
    int stackingValue() const;

    // Announces a geometry change and repaints the whole item.
    void repaintAll();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    std::unique_ptr<WysiwygModuleGeneric> m_module;
    bool m_editable = true;
    bool m_resizing = false;
};
