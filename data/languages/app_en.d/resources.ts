<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ResourcesManagerDialog</name>
    <message>
        <source>title</source>
        <translation>Resource library</translation>
    </message>
</context>
<context>
    <name>ResourcesManagerDialogClass</name>
    <message>
        <source>tab:Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>tab:files</source>
        <translation>Files</translation>
    </message>
</context>
<context>
    <name>ResourcesPagesTreeView</name>
    <message>
        <source>menu show element information</source>
        <translation>Show information</translation>
    </message>
    <message>
        <source>warning_can_remove_folder_one_element_at_time</source>
        <translation>Only one element can be removed at a time.</translation>
    </message>
    <message>
        <source>warning_cant_remove_folder_because_contains_sub_elements</source>
        <translation>This folder cannot be removed: it still holds other elements.</translation>
    </message>
</context>
</TS>
