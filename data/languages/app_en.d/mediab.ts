<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TmsrlModuleVideo</name>
    <message>
        <source>Component Name</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Video properties</source>
        <translation>Video properties</translation>
    </message>
</context>
<context>
    <name>TmsrlModuleSound</name>
    <message>
        <source>Component Name</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Sound properties</source>
        <translation>Sound properties</translation>
    </message>
</context>
<context>
    <name>TmsrlModuleFlash</name>
    <message>
        <source>Component Name</source>
        <translation>Flash movie</translation>
    </message>
    <message>
        <source>Flash properties</source>
        <translation>Flash properties</translation>
    </message>
</context>
<context>
    <name>InspectorVideo_general</name>
    <message>
        <source>Online video</source>
        <translation>Online video</translation>
    </message>
    <message>
        <source>Flash video</source>
        <translation>Video file</translation>
    </message>
</context>
<context>
    <name>inspect_video_general</name>
    <message>
        <source>inspect_video_general</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Play at startup</source>
        <translation>Play at startup</translation>
    </message>
    <message>
        <source>Loop play</source>
        <translation>Loop play</translation>
    </message>
    <message>
        <source>Default volume</source>
        <translation>Default volume</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Design</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Paste below the code of your video</source>
        <translation>Paste below the code of your video</translation>
    </message>
    <message>
        <source>Navigation bar apparence</source>
        <translation>Navigation bar appearance</translation>
    </message>
    <message>
        <source>Buttons Color</source>
        <translation>Button colours</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Overed</source>
        <translation>Mouse over</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Start gradient</source>
        <translation>Start gradient</translation>
    </message>
    <message>
        <source>End gradient</source>
        <translation>End gradient</translation>
    </message>
    <message>
        <source>Borders</source>
        <translation>Borders</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Progress bar</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>Display volume control</source>
        <translation>Display volume control</translation>
    </message>
    <message>
        <source>Display button gradient</source>
        <translation>Display button gradient</translation>
    </message>
    <message>
        <source>Toolbar visibility</source>
        <translation>Toolbar visibility</translation>
    </message>
    <message>
        <source>Show automaticaly</source>
        <translation>Show automatically</translation>
    </message>
</context>
<context>
    <name>inspect_video_design</name>
    <message>
        <source>inspect_video_design</source>
        <translation>Video design</translation>
    </message>
    <message>
        <source>Navigation bar apparence</source>
        <translation>Navigation bar appearance</translation>
    </message>
    <message>
        <source>Buttons Color</source>
        <translation>Button colours</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Overed</source>
        <translation>Mouse over</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Start gradient</source>
        <translation>Start gradient</translation>
    </message>
    <message>
        <source>End gradient</source>
        <translation>End gradient</translation>
    </message>
    <message>
        <source>Borders</source>
        <translation>Borders</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Progress bar</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>Display volume control</source>
        <translation>Display volume control</translation>
    </message>
    <message>
        <source>Display button gradient</source>
        <translation>Display button gradient</translation>
    </message>
    <message>
        <source>Toolbar visibility</source>
        <translation>Toolbar visibility</translation>
    </message>
    <message>
        <source>Show automaticaly</source>
        <translation>Show automatically</translation>
    </message>
</context>
<context>
    <name>inspect_sound_generalClass</name>
    <message>
        <source>inspect_sound_generalClass</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Play at startup</source>
        <translation>Play at startup</translation>
    </message>
    <message>
        <source>Loop play</source>
        <translation>Loop play</translation>
    </message>
    <message>
        <source>Default volume</source>
        <translation>Default volume</translation>
    </message>
</context>
<context>
    <name>inspect_sound_designClass</name>
    <message>
        <source>inspect_sound_designClass</source>
        <translation>Sound design</translation>
    </message>
    <message>
        <source>Navigation bar apparence</source>
        <translation>Navigation bar appearance</translation>
    </message>
    <message>
        <source>Buttons design</source>
        <translation>Button colours</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Overed</source>
        <translation>Mouse over</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Start gradient</source>
        <translation>Start gradient</translation>
    </message>
    <message>
        <source>End gradient</source>
        <translation>End gradient</translation>
    </message>
    <message>
        <source>Borders</source>
        <translation>Borders</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Progress bar</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>Display volume control</source>
        <translation>Display volume control</translation>
    </message>
    <message>
        <source>Display button gradient</source>
        <translation>Display button gradient</translation>
    </message>
</context>
<context>
    <name>inspect_flash_generalClass</name>
    <message>
        <source>inspect_flash_generalClass</source>
        <translation>Flash movie</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
</context>
<context>
    <name>InspectorFlash_variables</name>
    <message>
        <source>inspect_flash_generalClass</source>
        <translation>Flash variables</translation>
    </message>
    <message>
        <source>Permit fullscreen mode</source>
        <translation>Permit full-screen mode</translation>
    </message>
    <message>
        <source>Optionnal flash variables</source>
        <translation>Optional Flash variables</translation>
    </message>
</context>
<context>
    <name>NavbarDesignWidgets</name>
    <message>
        <source>Navigation bar apparence</source>
        <translation>Navigation bar appearance</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Overed</source>
        <translation>Mouse over</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Start gradient</source>
        <translation>Start gradient</translation>
    </message>
    <message>
        <source>End gradient</source>
        <translation>End gradient</translation>
    </message>
    <message>
        <source>Borders</source>
        <translation>Borders</translation>
    </message>
    <message>
        <source>Progress Bar</source>
        <translation>Progress bar</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>Display volume control</source>
        <translation>Show the volume control</translation>
    </message>
    <message>
        <source>Display button gradient</source>
        <translation>Show the button gradient</translation>
    </message>
    <message>
        <source>Toolbar visibility</source>
        <translation>Toolbar visibility</translation>
    </message>
    <message>
        <source>Show automaticaly</source>
        <translation>Show automatically</translation>
    </message>
    <message>
        <source>Buttons design</source>
        <translation>Button colours</translation>
    </message>
    <message>
        <source>Buttons Color</source>
        <translation>Button colours</translation>
    </message>
</context>
</TS>
