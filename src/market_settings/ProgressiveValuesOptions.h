#pragma once

#include <QString>

// How a step editor and its step dialog present the steps: tool tips, the
// dialog's title and labels, units and decimals.
struct ProgressiveValuesOptions
{
    bool defaultToolTips = true;
    QString addToolTip;
    QString editToolTip;
    QString removeToolTip;
    QString dialogTitle;
    bool standardLabels = true;
    // With standard labels: the compared total ("price", "weight") put into
    // the first sentence; without: the first label's whole text.
    QString thresholdLabel;
    QString thresholdUnit;
    int thresholdDecimals = 2;
    QString amountLabel;
    QString amountUnit;
};
