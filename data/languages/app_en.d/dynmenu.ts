<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TmsrlModuleDynMenu</name>
    <message>
        <source>DynMenu properties</source>
        <translation>Dynamic menu properties</translation>
    </message>
    <message>
        <source>sample_menu %1</source>
        <translation>Menu %1</translation>
    </message>
    <message>
        <source>sample_sub_menu %1</source>
        <translation>Sub-menu %1</translation>
    </message>
</context>
<context>
    <name>DynMenuTreeView</name>
    <message>
        <source>ROOT</source>
        <translation>Top of the menu</translation>
    </message>
    <message>
        <source>new folder</source>
        <translation>New entry</translation>
    </message>
    <message>
        <source>Do you want to remove no empty element</source>
        <translation>Do you want to remove this entry and all its sub-entries?</translation>
    </message>
</context>
<context>
    <name>InspectorDynMenu_general</name>
    <message>
        <source>inspect_dynmenu_generalClass</source>
        <translation>Menu entries</translation>
    </message>
    <message>
        <source>Menu label</source>
        <translation>Label of the entry</translation>
    </message>
    <message>
        <source>Modify link</source>
        <translation>Modify link</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Add a menu</source>
        <translation>Add an entry</translation>
    </message>
    <message>
        <source>Delete the menu</source>
        <translation>Delete the entry</translation>
    </message>
    <message>
        <source>Move menu up</source>
        <translation>Move the entry up</translation>
    </message>
    <message>
        <source>Move menu down</source>
        <translation>Move the entry down</translation>
    </message>
</context>
<context>
    <name>InspectorDynMenu_design</name>
    <message>
        <source>inspect_dynmenu_designClass</source>
        <translation>Menu design</translation>
    </message>
    <message>
        <source>tab:Main menu</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>tab:Sub menu</source>
        <translation>Sub-menus</translation>
    </message>
    <message>
        <source>Active text vectorization</source>
        <translation>Draw the text as vectors</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Has custom over style</source>
        <translation>Own style under the mouse</translation>
    </message>
    <message>
        <source>Text color</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>Underlined</source>
        <translation>Underlined</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>Corner</source>
        <translation>Corner</translation>
    </message>
    <message>
        <source>Color separator</source>
        <translation>Separator colour</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>Has gradient</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
</TS>
