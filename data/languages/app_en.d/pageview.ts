<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>WysiwygTamsorelView</name>
    <message>
        <source>This belongs to the master page "%1": it is the same on every page built on it.</source>
        <translation>This belongs to the master page "%1": it is the same on every page built on it.</translation>
    </message>
    <message>
        <source>To change it, open "%1" in the master page list, under the pages.</source>
        <translation>To change it, open "%1" in the master page list, under the pages.</translation>
    </message>
    <message>
        <source>Begin page</source>
        <translation>Page opened</translation>
    </message>
    <message>
        <source>Under Construction</source>
        <translation>Under construction</translation>
    </message>
    <message>
        <source>msgbox_confirm_save_changes_before_change_page</source>
        <translation>The page has been modified. Do you want to save your changes?</translation>
    </message>
    <message>
        <source>If you click on "No", your work will be lost</source>
        <translation>If you click on "No", your work will be lost</translation>
    </message>
    <message>
        <source>msgbox_confirm_delete_template %1</source>
        <translation>Do you really want to delete the master page "%1"?</translation>
    </message>
    <message>
        <source>msgbox_confirm_delete_page %1</source>
        <translation>Do you really want to delete the page "%1"?</translation>
    </message>
    <message>
        <source>Delete is irreversible.</source>
        <translation>Deleting cannot be undone.</translation>
    </message>
</context>
<context>
    <name>WysiwygTmsrlScene</name>
    <message>
        <source>menu_lbl_transfert_languages_datas</source>
        <translation>Copy the texts of another language</translation>
    </message>
    <message>
        <source>paste image</source>
        <translation>Paste image</translation>
    </message>
    <message>
        <source>Paste elements</source>
        <translation>Paste components</translation>
    </message>
    <message>
        <source>Paste text</source>
        <translation>Paste text</translation>
    </message>
</context>
<context>
    <name>WysiwygScene</name>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Remove '%1' !</source>
        <translation>Remove %1</translation>
    </message>
    <message>
        <source>Property changed on '%1' !</source>
        <translation>Edit %1</translation>
    </message>
    <message>
        <source>%1 elements (%2)</source>
        <translation>%1 components (%2)</translation>
    </message>
    <message>
        <source>backward Zindex</source>
        <translation>Send backward</translation>
    </message>
    <message>
        <source>forward Zindex</source>
        <translation>Bring forward</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>The components on the clipboard were not pasted: their data (%1 MiB) is more than the %2 MiB Pavoline reads from the clipboard.</source>
        <translation>The components on the clipboard were not pasted: their data (%1 MiB) is more than the %2 MiB Pavoline reads from the clipboard. Copy fewer components at a time, then paste again.</translation>
    </message>
    <message>
        <source>%1 doesn't exists !</source>
        <translation>%1 does not exist. Install Pavoline again to bring this kind of component back.</translation>
    </message>
    <message>
        <source>add New element</source>
        <translation>Add a new component</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>Add %1</translation>
    </message>
    <message>
        <source>Cut (%1) elements</source>
        <translation>Cut %1 components</translation>
    </message>
    <message>
        <source>Rotate Anticlockwise</source>
        <translation>Rotate anticlockwise</translation>
    </message>
    <message>
        <source>Set to Back Zindex</source>
        <translation>Send to back</translation>
    </message>
    <message>
        <source>Set to Front Zindex</source>
        <translation>Bring to front</translation>
    </message>
    <message>
        <source>Unselect</source>
        <translation>Deselect</translation>
    </message>
    <message>
        <source>x : %1 px  y : %2 px</source>
        <translation>x: %1 px  y: %2 px</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Rotate clockwise</source>
        <translation>Rotate clockwise</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>Align center</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>Align top</translation>
    </message>
    <message>
        <source>Align middle</source>
        <translation>Align middle</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>Align bottom</translation>
    </message>
    <message>
        <source>Align objects</source>
        <translation>Align components</translation>
    </message>
    <message>
        <source>w : %1 px  h : %2 px</source>
        <translation>w: %1 px  h: %2 px</translation>
    </message>
    <message>
        <source>%1 °</source>
        <translation>%1 °</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>Change z index</source>
        <translation>Change z index</translation>
    </message>
</context>
<context>
    <name>WysiwygComponent</name>
    <message>
        <source>x : %1 px  y : %2 px</source>
        <translation>x: %1 px  y: %2 px</translation>
    </message>
</context>
<context>
    <name>WysiwygSelectionFrame</name>
    <message>
        <source>w : %1 px  h : %2 px</source>
        <translation>w: %1 px  h: %2 px</translation>
    </message>
</context>
<context>
    <name>WysiwygUndoHistoryDialogClass</name>
    <message>
        <source>Undo Redo history</source>
        <translation>Undo history</translation>
    </message>
</context>
<context>
    <name>TmsrlLinkWidget</name>
    <message>
        <source>WWW link</source>
        <translation>Web link</translation>
    </message>
    <message>
        <source>Switch language link</source>
        <translation>Link to another language</translation>
    </message>
    <message>
        <source>No link</source>
        <translation>No link</translation>
    </message>
    <message>
        <source>Internal page link</source>
        <translation>Internal page link</translation>
    </message>
    <message>
        <source>Internal file link</source>
        <translation>Internal file link</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>New window</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
</context>
<context>
    <name>WysiwygModuleGeneric</name>
    <message>
        <source>Properties Inspector is already visible !</source>
        <translation>The inspector is already shown.</translation>
    </message>
</context>
<context>
    <name>TmsrlLinkDialog</name>
    <message>
        <source>Edit hyperlink</source>
        <translation>Edit hyperlink</translation>
    </message>
</context>
<context>
    <name>TmsrlModuleGeneric</name>
    <message>
        <source>Show component in '%1'</source>
        <translation>Show component in '%1'</translation>
    </message>
    <message>
        <source>Mask component in '%1'</source>
        <translation>Mask component in '%1'</translation>
    </message>
</context>
<context>
    <name>WysiwygInspector</name>
    <message>
        <source>Properties inspector (%1 elements)</source>
        <translation>Properties inspector (%1 components)</translation>
    </message>
    <message>
        <source>Properties inspector</source>
        <translation>Properties inspector</translation>
    </message>
</context>
</TS>
