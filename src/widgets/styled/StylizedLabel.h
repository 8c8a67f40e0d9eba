#pragma once

#include <QLabel>

// A label painted on a grey gradient with an embossed plain text.
class StylizedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StylizedLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
