/*
 * Ties each model's folder key and its two chooser names to the function that makes it; the tool
 * makes the models in this order.
 */
#include "ModelSites.h"

QList<ModelSiteMaker> modelSiteMakers()
{
    return {
        {QStringLiteral("photographer"), QStringLiteral("Photographer's portfolio"), QStringLiteral("Portfolio de photographe"),
         makePhotographerModel},
        {QStringLiteral("association"), QStringLiteral("Association or club"), QStringLiteral("Association ou club"),
         makeAssociationModel},
        {QStringLiteral("shop"), QStringLiteral("Shop"), QStringLiteral("Boutique"), makeShopModel},
    };
}
