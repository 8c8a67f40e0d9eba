<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TmsrlModuleMarketPlace</name>
    <message>
        <source>Component Name</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>MarketPlace properties</source>
        <translation>Shop properties</translation>
    </message>
    <message>
        <source>New item %1</source>
        <translation>New item %1</translation>
    </message>
    <message>
        <source>You can add articles by cliking on Add button</source>
        <translation>You can add articles by clicking on the Add button</translation>
    </message>
    <message>
        <source>You have to click on '%1' to ebusiness works well</source>
        <translation>Click on '%1' so that the shop can take orders</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Price</translation>
    </message>
</context>
<context>
    <name>inspect_marketplace_generalClass</name>
    <message>
        <source>Market Settings</source>
        <translation>Market Settings</translation>
    </message>
    <message>
        <source>Articles</source>
        <translation>Articles</translation>
    </message>
    <message>
        <source>Prices</source>
        <translation>Prices</translation>
    </message>
</context>
<context>
    <name>InspectorMarketPlace_general</name>
    <message>
        <source>Add item(s)</source>
        <translation>Add item(s)</translation>
    </message>
    <message>
        <source>Remove item(s)</source>
        <translation>Remove item(s)</translation>
    </message>
    <message>
        <source>Move item(s) up</source>
        <translation>Move item(s) up</translation>
    </message>
    <message>
        <source>Move item(s) down</source>
        <translation>Move item(s) down</translation>
    </message>
    <message>
        <source>Item properties</source>
        <translation>Item properties</translation>
    </message>
</context>
<context>
    <name>MarketListViewItem</name>
    <message>
        <source>Untitled Item</source>
        <translation>Untitled Item</translation>
    </message>
</context>
<context>
    <name>MarketItemEditDlgClass</name>
    <message>
        <source>MarketItemEditDlg</source>
        <translation>Article</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Unavailable article</source>
        <translation>Unavailable article</translation>
    </message>
    <message>
        <source>Edit details article link</source>
        <translation>Edit details article link</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Sub Title</source>
        <translation>Sub Title</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Code product</source>
        <translation>Product code</translation>
    </message>
    <message>
        <source>You can define option list for yours articles like color/size choice</source>
        <translation>You can define option lists for your articles, such as a colour or size choice</translation>
    </message>
    <message>
        <source>Custom Price:</source>
        <translation>Custom Price:</translation>
    </message>
    <message>
        <source>Previous article</source>
        <translation>Previous article</translation>
    </message>
    <message>
        <source>Next article</source>
        <translation>Next article</translation>
    </message>
</context>
<context>
    <name>MarketItemEditDlg</name>
    <message>
        <source>Add a new option</source>
        <translation>Add a new option</translation>
    </message>
    <message>
        <source>Remove the selected option</source>
        <translation>Remove the selected option</translation>
    </message>
    <message>
        <source>Edit the selected option</source>
        <translation>Edit the selected option</translation>
    </message>
    <message>
        <source>Option %1</source>
        <translation>Option %1</translation>
    </message>
    <message>
        <source>New option value %1</source>
        <translation>New option value %1</translation>
    </message>
    <message>
        <source>Save datas...</source>
        <translation>Save data...</translation>
    </message>
    <message>
        <source>Datas have changed, do you want to save them ?</source>
        <translation>The data have changed, do you want to save them?</translation>
    </message>
    <message>
        <source>If you click 'No' the changes will be lost.</source>
        <translation>If you click 'No' the changes will be lost.</translation>
    </message>
    <message>
        <source>Edit hyperlink</source>
        <translation>Edit hyperlink</translation>
    </message>
</context>
</TS>
