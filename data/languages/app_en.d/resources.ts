<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ResourcesManagerDialogClass</name>
    <message>
        <source>ResourcesManagerDialog</source>
        <translation>Resource library</translation>
    </message>
    <message>
        <source>tab:Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>tab:files</source>
        <translation>Files</translation>
    </message>
</context>
</TS>
