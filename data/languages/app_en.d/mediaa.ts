<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TmsrlModuleAnchor</name>
    <message>
        <source>Component Name</source>
        <translation>Anchor</translation>
    </message>
    <message>
        <source>Anchor properties</source>
        <translation>Anchor properties</translation>
    </message>
</context>
<context>
    <name>TmsrlModuleFrame</name>
    <message>
        <source>Component Name</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Frame properties</source>
        <translation>Frame properties</translation>
    </message>
</context>
<context>
    <name>TmsrlModuleHtml</name>
    <message>
        <source>Component Name</source>
        <translation>HTML code</translation>
    </message>
    <message>
        <source>Html properties</source>
        <translation>HTML code properties</translation>
    </message>
</context>
<context>
    <name>TmsrlModuleGoogleMap</name>
    <message>
        <source>Component Name</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>GoogleMap properties</source>
        <translation>Map properties</translation>
    </message>
</context>
<context>
    <name>TmsrlModuleCounter</name>
    <message>
        <source>Component Name</source>
        <translation>Visit counter</translation>
    </message>
    <message>
        <source>Counter properties</source>
        <translation>Visit counter properties</translation>
    </message>
    <message>
        <source>Your current host doesn't support visit counter</source>
        <translation>Your current host does not offer a visit counter. Use counter code of your own in the counter's sheet, or choose a host that offers one.</translation>
    </message>
</context>
<context>
    <name>inspect_anchor_generalClass</name>
    <message>
        <source>inspect_anchor_generalClass</source>
        <translation>Anchor</translation>
    </message>
    <message>
        <source>Anchor name</source>
        <translation>Anchor name</translation>
    </message>
</context>
<context>
    <name>inspect_frame_generalClass</name>
    <message>
        <source>ID: %1</source>
        <translation>ID: %1</translation>
    </message>
    <message>
        <source>inspect_frame_generalClass</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Enable preview</source>
        <translation>Enable preview</translation>
    </message>
</context>
<context>
    <name>inspect_html_generalClass</name>
    <message>
        <source>inspect_html_generalClass</source>
        <translation>HTML code</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Enable preview</source>
        <translation>Enable preview</translation>
    </message>
    <message>
        <source>activate code</source>
        <translation>Activate code</translation>
    </message>
    <message>
        <source>Add the url of a file in your HTML code</source>
        <translation>Add the address of a file of the site to your HTML code</translation>
    </message>
</context>
<context>
    <name>inspect_googlemap_generalClass</name>
    <message>
        <source>inspect_googlemap_generalClass</source>
        <translation>Map</translation>
    </message>
</context>
<context>
    <name>inspect_counter_generalClass</name>
    <message>
        <source>inspect_counter_generalClass</source>
        <translation>Visit counter</translation>
    </message>
    <message>
        <source>label aspect code</source>
        <translation>Look of the counter</translation>
    </message>
    <message>
        <source>Html code</source>
        <translation>HTML code</translation>
    </message>
</context>
<context>
    <name>inspect_searchengine_generalClass</name>
    <message>
        <source>inspect_searchengine_generalClass</source>
        <translation>Search box</translation>
    </message>
    <message>
        <source>Search Button</source>
        <translation>Search button</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Search Field</source>
        <translation>Search field</translation>
    </message>
    <message>
        <source>Corner</source>
        <translation>Corner</translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation>Border colour</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Active text vectorization</source>
        <translation>Text as vectors</translation>
    </message>
    <message>
        <source>Indexation Settings</source>
        <translation>Indexation settings</translation>
    </message>
</context>
</TS>
