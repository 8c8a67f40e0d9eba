<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ProfileAccountEditing</name>
    <message>
        <source>The publishing settings of your web space could not be written: %1.</source>
        <translation>The publishing settings of your web space could not be written: %1.</translation>
    </message>
    <message>
        <source>Make room on the disk that holds your data folder (or make it writable again), then modify the publishing settings again.</source>
        <translation>Make room on the disk that holds your data folder (or make it writable again), then modify the publishing settings again.</translation>
    </message>
</context>
<context>
    <name>UsersChoiceDlg</name>
    <message>
        <source>The web space %1 is open in another Pavoline window (process %2 on %3), so it cannot be changed or removed here.</source>
        <translation>The web space %1 is open in another Pavoline window (process %2 on %3), so it cannot be changed or removed here. Close it in that window first, then try again.</translation>
    </message>
    <message>
        <source>Close that window first, then try again.</source>
        <translation>Close that window first, then try again.</translation>
    </message>
    <message>
        <source>UsersChoiceDlg</source>
        <translation>Choose your web space</translation>
    </message>
    <message>
        <source>All Tamsorel v2 files will be copied to a new v3 folder
V2 folder won't be changed</source>
        <translation>All the files of the earlier version will be copied to a new folder.
The earlier folder will not be changed.</translation>
    </message>
    <message>
        <source>The v2 files could not be copied.</source>
        <translation>The files of the earlier version could not be copied. Make room on the disk that holds the data folder, then try again.</translation>
    </message>
    <message>
        <source>no write access on user path %1</source>
        <translation>The user folder %1 cannot be written to. Choose a folder you may write in.</translation>
    </message>
    <message>
        <source>v2 migration</source>
        <translation>Sites of the earlier version</translation>
    </message>
    <message>
        <source>The web space could not be created.</source>
        <translation>The web space could not be created. Check that the data folder can be written and that its disk has room, then try again.</translation>
    </message>
    <message>
        <source>Choose a new empty data folder</source>
        <translation>Choose a new empty data folder</translation>
    </message>
    <message>
        <source>The web space could not be removed.</source>
        <translation>The web space could not be removed. Close the files it holds in other programs, then try again.</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>Nothing was changed.</translation>
    </message>
    <message>
        <source>The settings of the web space "%1" were not found. New settings are made for it: check its publishing settings.</source>
        <translation>The settings of the web space "%1" were not found. New settings are made for it: check its publishing settings.</translation>
    </message>
    <message>
        <source>The publishing settings of the web space "%1" cannot be used: they are incomplete or name an unknown provider. Change the publishing settings, then try again.</source>
        <translation>The publishing settings of the web space "%1" cannot be used: they are incomplete or name an unknown provider. Change the publishing settings, then try again.</translation>
    </message>
</context>
<context>
    <name>UsersChoiceDlgClass</name>
    <message>
        <source>Tooltip:Create new connexion</source>
        <translation>Create a new web space</translation>
    </message>
    <message>
        <source>Click on this button to fill the neccessaries informations for the publication of your current webspace.</source>
        <translation>Click on this button to fill in the information needed to publish your current web space.</translation>
    </message>
    <message>
        <source>Tamsorel has detected Tamsorel v2 websites
Click here to migrate them</source>
        <translation>Pavoline has found web sites of an earlier version.
Click here to convert them.</translation>
    </message>
    <message>
        <source>Click on this button to create a new Web space. You can create several sites in a same Web space.</source>
        <translation>Click this button to create a new web space. A web space can hold several sites.</translation>
    </message>
    <message>
        <source>Migrate v2 sites</source>
        <translation>Convert the sites of the earlier version</translation>
    </message>
    <message>
        <source>Please choose your webspace.</source>
        <translation>Please choose your web space.</translation>
    </message>
    <message>
        <source>Remove current webspace</source>
        <translation>Remove the current web space</translation>
    </message>
    <message>
        <source>Create a new Web space</source>
        <translation>Create a new web space</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>Modify publishing information</source>
        <translation>Change the publishing settings</translation>
    </message>
</context>
<context>
    <name>NewUserDlgClass</name>
    <message>
        <source>title : New user creation</source>
        <translation>New web space</translation>
    </message>
    <message>
        <source>Type user name below</source>
        <translation>Type the user name below</translation>
    </message>
</context>
<context>
    <name>ComboBoxLanguages</name>
    <message>
        <source>default_target_lang</source>
        <translation>Default language</translation>
    </message>
</context>
<context>
    <name>WebSiteChooserDlgClass</name>
    <message>
        <source>tab:projects</source>
        <translation>Models</translation>
    </message>
    <message>
        <source>model:empty</source>
        <translation>Empty site</translation>
    </message>
    <message>
        <source>model:photographer</source>
        <translation>Photographer's portfolio</translation>
    </message>
    <message>
        <source>model:association</source>
        <translation>Association or club</translation>
    </message>
    <message>
        <source>model:shop</source>
        <translation>Shop</translation>
    </message>
    <message>
        <source>You can here choose a Web site model from those examples. You can choose an empty site too so you can create your Internet site from scratch.</source>
        <translation>Choose a model for your web site among these examples, or the empty site to build your site from scratch.</translation>
    </message>
    <message>
        <source>Replace the pictures and texts of the model by your own content. The pictures of the models may only be used in sites made with this program.</source>
        <translation>Replace the pictures and texts of the model by your own content. The pictures of the models may only be used in sites made with this program.</translation>
    </message>
</context>
<context>
    <name>HttpAuthenticationDlgClass</name>
    <message>
        <source>Label authentication</source>
        <translation>The server asks for a user name and a password.</translation>
    </message>
    <message>
        <source>Http authentication</source>
        <translation>Authentication</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
</context>
<context>
    <name>WebSitePropertiesDlg</name>
    <message>
        <source>WebSitePropertiesDlg</source>
        <translation>Web site properties</translation>
    </message>
    <message>
        <source>Generate CSS3/HTML pages</source>
        <translation>HTML pages (recommended)</translation>
    </message>
    <message>
        <source>Generate Flash pages</source>
        <translation>Flash pages (old format: no current browser plays it)</translation>
    </message>
    <message>
        <source>Flash + CSS3/HTML for mobile</source>
        <translation>Flash pages with an HTML version (old format)</translation>
    </message>
    <message>
        <source>The head code of the site nests its elements deeper than %1 levels (line %2): it is shown as it is stored, tags included.</source>
        <translation>The head code of the site nests its elements deeper than %1 levels (line %2): it is shown as it is stored, tags included.</translation>
    </message>
    <message>
        <source>You can't add more than %1 languages.</source>
        <translation>A site has at most %1 languages: remove one before you add another.</translation>
    </message>
    <message>
        <source>Choose images to open</source>
        <translation>Choose images to open</translation>
    </message>
    <message>
        <source>The screenshot could not be written.</source>
        <translation>The screenshot could not be written. Make room on the disk and check that the site's folder can be written, then choose the screenshot again.</translation>
    </message>
</context>
<context>
    <name>PasswordStrength</name>
    <message>
        <source>less than two minutes</source>
        <translation>less than two minutes</translation>
    </message>
    <message>
        <source>about %1 minutes</source>
        <translation>about %1 minutes</translation>
    </message>
    <message>
        <source>about %1 hours</source>
        <translation>about %1 hours</translation>
    </message>
    <message>
        <source>about %1 days</source>
        <translation>about %1 days</translation>
    </message>
    <message>
        <source>about %1 years</source>
        <translation>about %1 years</translation>
    </message>
    <message>
        <source>more than a thousand years</source>
        <translation>more than a thousand years</translation>
    </message>
    <message>
        <source>No password: the pages marked as protected are published as any page.</source>
        <translation>No password: the pages marked as protected are published as any page.</translation>
    </message>
    <message>
        <source>weak</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>fair</source>
        <translation>fair</translation>
    </message>
    <message>
        <source>good</source>
        <translation>good</translation>
    </message>
    <message>
        <source>strong</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>Strength: %1. %2 characters; one graphics card would find it in %3 trying common passwords and words first, in %4 trying every password of its length.</source>
        <translation>Strength: %1. %2 characters; one graphics card would find it in %3 trying common passwords and words first, in %4 trying every password of its length.</translation>
    </message>
    <message>
        <source>Shorter than %1 characters: one graphics card tries every password of this length within a year. Choose a longer one, a few words for instance.</source>
        <translation>Shorter than %1 characters: one graphics card tries every password of this length within a year. Choose a longer one, a few words for instance.</translation>
    </message>
</context>
<context>
    <name>WebSitePropertiesDlgClass</name>
    <message>
        <source>block_right_clic</source>
        <translation>Block the right mouse button on the pages</translation>
    </message>
    <message>
        <source>default lang description</source>
        <translation>Language of the messages of the generated site (forms, buttons, dates).</translation>
    </message>
    <message>
        <source>Page protection description</source>
        <translation>Password asked on the protected pages: any characters, blanks included. The pages, their pictures and their data are published enciphered with it, and whoever copies them can try passwords at leisure: choose a long one.</translation>
    </message>
    <message>
        <source>Head code description</source>
        <translation>HTML code added to the head of every page.</translation>
    </message>
    <message>
        <source>Pavoline allows you to generate an HTML version of your Website in parallel with the classic version (Flash format).&lt;br&gt;HTML rendering will increase significantly the loading speed of your Website and will make it visible on mobile technology such as the iPhone.&lt;br&gt;&lt;b&gt; This feature is currently at the experimental stage. NO technical support is actually provided on this feature and it is inadvisable to use it on a Website in production.&lt;/b&gt;</source>
        <translation>Pavoline builds your web site as HTML pages, which every current browser shows, on computers and on mobile devices alike.&lt;br&gt;The Flash renderings are kept only for sites made with earlier versions: &lt;b&gt;no current browser plays Flash&lt;/b&gt;, so visitors do not see a Flash site.</translation>
    </message>
    <message>
        <source>Langue :</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>use multilangage</source>
        <translation>Use several languages</translation>
    </message>
    <message>
        <source>Referencement</source>
        <translation>Search engines</translation>
    </message>
    <message>
        <source>default page title</source>
        <translation>Default page title</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>keywords</source>
        <translation>Keywords</translation>
    </message>
    <message>
        <source>HTML Page encoding</source>
        <translation>HTML page encoding</translation>
    </message>
    <message>
        <source>Use a tooltip on firefox to avoid antipopup action</source>
        <translation>Open links through a tooltip in Firefox, past pop-up blockers</translation>
    </message>
    <message>
        <source>Web XML page compression</source>
        <translation>Compress the XML pages</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>ISO-8859-1</source>
        <translation>ISO-8859-1</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Protection</source>
        <translation>Protection</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>HTML/CSS3</source>
        <translation>HTML/CSS3</translation>
    </message>
    <message>
        <source>Site Map</source>
        <translation>Site map</translation>
    </message>
    <message>
        <source>Automatic site map management</source>
        <translation>Automatic site map</translation>
    </message>
    <message>
        <source>Default Web site language</source>
        <translation>Default language of the site</translation>
    </message>
    <message>
        <source>Pages protection</source>
        <translation>Page protection</translation>
    </message>
    <message>
        <source>HTML Code</source>
        <translation>HTML code</translation>
    </message>
    <message>
        <source>Favicon</source>
        <translation>Favicon</translation>
    </message>
    <message>
        <source>Enable screenshot (ascreen.jpg)</source>
        <translation>Publish a screenshot (ascreen.jpg)</translation>
    </message>
    <message>
        <source>Manage automatically</source>
        <translation>Manage automatically</translation>
    </message>
    <message>
        <source>Choose screenshot</source>
        <translation>Choose a screenshot</translation>
    </message>
</context>
<context>
    <name>WebPagePropertiesDlgClass</name>
    <message>
        <source>WebPagePropertiesDlg</source>
        <translation>Page properties</translation>
    </message>
    <message>
        <source>Head code description</source>
        <translation>HTML code added to the head of this page.</translation>
    </message>
    <message>
        <source>Page name descriptio</source>
        <translation>Name of the page's file on the site (5 to 32 letters, digits, "-" or "_", starting with a letter). Leave it empty to keep the automatic name.</translation>
    </message>
    <message>
        <source>Under construction gb</source>
        <translation>Under construction</translation>
    </message>
    <message>
        <source>Activate multilangage properties on this page</source>
        <translation>Use several languages on this page</translation>
    </message>
    <message>
        <source>Language :</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>default page title</source>
        <translation>Page title</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>keywords</source>
        <translation>Keywords</translation>
    </message>
    <message>
        <source>page is protected</source>
        <translation>This page is protected</translation>
    </message>
    <message>
        <source>Referencement</source>
        <translation>Search engines</translation>
    </message>
    <message>
        <source>You can protect the acces to this page by ticking the case below. You need to set a password in the menu "Web site" and "Web site Properties".</source>
        <translation>You can protect this page by ticking the box below. The password is set in "Site properties", on the "Protection" page.</translation>
    </message>
    <message>
        <source>&lt;b&gt;NOTE&lt;/b&gt;: This protection is not really efficace again persons having Web development knowledges. A "server side" protection is more sure (ask your hosting provider for more informations).</source>
        <translation>&lt;b&gt;Note&lt;/b&gt;: this protection does not stop people who know web development. A protection made by the server is safer (ask your hosting provider).</translation>
    </message>
    <message>
        <source>Use template</source>
        <translation>Use a master page</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Protection</source>
        <translation>Protection</translation>
    </message>
    <message>
        <source>Multilanguage</source>
        <translation>Languages</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Code HTML</source>
        <translation>HTML code</translation>
    </message>
    <message>
        <source>Attention, it remain to you to check that the name is not already used</source>
        <translation>Check that no other page uses this name.</translation>
    </message>
    <message>
        <source>If this page is not finished yet, you can check the box below to set it "Under Construction". This will show a remember note in the top left view.</source>
        <translation>If this page is not finished yet, tick the box below to mark it "Under construction". The published page then shows a notice at its top left.</translation>
    </message>
    <message>
        <source>Under construction</source>
        <translation>Under construction</translation>
    </message>
</context>
<context>
    <name>WebPageStandardBgPropsWidgetClass</name>
    <message>
        <source>title_bg</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>workspace_title</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>label_width</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>label_height</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>checkbox_centered</source>
        <translation>Centered in the window</translation>
    </message>
    <message>
        <source>footer_page_title</source>
        <translation>Footer page</translation>
    </message>
    <message>
        <source>decription_footer</source>
        <translation>A master page shown at the bottom of this page.</translation>
    </message>
    <message>
        <source>choose_footer_page</source>
        <translation>Choose...</translation>
    </message>
    <message>
        <source>remove_footer_page</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>MultiLanguagesTransfertDlgClass</name>
    <message>
        <source>MultiLanguagesTransfertDlg</source>
        <translation>Copy the texts of another language</translation>
    </message>
    <message>
        <source>main_description</source>
        <translation>Choose the language whose texts are copied into the language you are editing.</translation>
    </message>
    <message>
        <source>Texte Information</source>
        <translation>Text information</translation>
    </message>
</context>
<context>
    <name>MultiLanguagesTransfertDlg</name>
    <message>
        <source>label_unlocalized_datas</source>
        <translation>Texts without language</translation>
    </message>
    <message>
        <source>%1 words:&lt;br&gt;%2</source>
        <translation>%1 words:&lt;br&gt;%2</translation>
    </message>
</context>
<context>
    <name>ReferenceViewerControl</name>
    <message>
        <source>caption_for_template %1</source>
        <translation>Master page %1 is in use</translation>
    </message>
    <message>
        <source>caption_for_page %1</source>
        <translation>Page %1 is in use</translation>
    </message>
    <message>
        <source>Some pages could not be saved.</source>
        <translation>Some pages could not be saved. Make room on the disk that holds your sites, then save again.</translation>
    </message>
</context>
<context>
    <name>AppPreferencesDialog</name>
    <message>
        <source>Your preferences could not be written: %1.</source>
        <translation>Your preferences could not be written: %1.</translation>
    </message>
    <message>
        <source>Make room on the disk that holds your data folder (or make it writable again), then click OK again.</source>
        <translation>Make room on the disk that holds your data folder (or make it writable again), then click OK again.</translation>
    </message>
    <message>
        <source>executable_browser_program</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>original size</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>no write access on user path %1</source>
        <translation>The user folder %1 cannot be written to. Choose a folder you may write in.</translation>
    </message>
    <message>
        <source>system default browser</source>
        <translation>System default browser</translation>
    </message>
    <message>
        <source>Choose a file to open</source>
        <translation>Choose a file to open</translation>
    </message>
    <message>
        <source>Choose a global data folder</source>
        <translation>Choose a global data folder</translation>
    </message>
    <message>
        <source>Choose a new empty data folder</source>
        <translation>Choose a new empty data folder</translation>
    </message>
</context>
<context>
    <name>AppPreferencesDialogClass</name>
    <message>
        <source>Image default compresssion</source>
        <translation>Default image compression</translation>
    </message>
    <message>
        <source>Tamsorel allow you to drag and drop image from severals way. You can define here how to handle them.</source>
        <translation>Pavoline lets you drag and drop images in several ways. Choose here how they are handled.</translation>
    </message>
    <message>
        <source>Tickness:</source>
        <translation>Thickness:</translation>
    </message>
    <message>
        <source>Step :</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>is default navigator</source>
        <translation>Default browser</translation>
    </message>
    <message>
        <source>Always show choice dialog.</source>
        <translation>Always ask.</translation>
    </message>
    <message>
        <source>Choose a new Web space folder (reserved for experts)</source>
        <translation>Choose a new web space folder (for experts)</translation>
    </message>
    <message>
        <source>Manage flash security file for preview visualisation</source>
        <translation>Manage the Flash security file for the preview</translation>
    </message>
    <message>
        <source>Max size of images in image manager</source>
        <translation>Largest image size in the image library</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Languages</source>
        <translation>Languages</translation>
    </message>
    <message>
        <source>Magnetic Grid</source>
        <translation>Magnetic grid</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>Application skin</source>
        <translation>Application skin</translation>
    </message>
    <message>
        <source>Change Web spaces folder</source>
        <translation>Change the folder of the web spaces</translation>
    </message>
    <message>
        <source>Images sizes and quality</source>
        <translation>Image sizes and quality</translation>
    </message>
    <message>
        <source>Application language</source>
        <translation>Application language</translation>
    </message>
    <message>
        <source>Enable Magnetic Grid</source>
        <translation>Enable the magnetic grid</translation>
    </message>
    <message>
        <source>Attraction between components</source>
        <translation>Attraction between components</translation>
    </message>
    <message>
        <source>Text vectorisation</source>
        <translation>Text drawn as vectors</translation>
    </message>
    <message>
        <source>Set recommended settings</source>
        <translation>Use the recommended settings</translation>
    </message>
    <message>
        <source>Sharpness:</source>
        <translation>Sharpness:</translation>
    </message>
</context>
<context>
    <name>NewUserDlg</name>
    <message>
        <source>Connexion name already exists !</source>
        <translation>This connection name already exists: type another name.</translation>
    </message>
    <message>
        <source>Pavoline keeps a folder of its own named %1: type another name.</source>
        <translation>Pavoline keeps a folder of its own named %1 in its data folder: type another name.</translation>
    </message>
    <message>
        <source>name is not valid</source>
        <translation>The name is not valid: it becomes a folder name. Type another name.</translation>
    </message>
</context>
<context>
    <name>UIRemoveUserConfirmation</name>
    <message>
        <source>Tamsorel Web spaces management</source>
        <translation>Pavoline web spaces</translation>
    </message>
    <message>
        <source>Are you sure you want no longer use this Web space ?</source>
        <translation>Are you sure you no longer want to use this web space?</translation>
    </message>
    <message>
        <source>I want to delete</source>
        <translation>Yes, remove it</translation>
    </message>
    <message>
        <source>The folder "&lt;b&gt;%1&lt;/b&gt;" will be rename "&lt;b&gt;%2&lt;/b&gt;" at this location :&lt;br /&gt;&lt;br /&gt;&lt;b&gt;%3&lt;/b&gt;&lt;br /&gt;(You can then delete it manually)</source>
        <translation>The folder "&lt;b&gt;%1&lt;/b&gt;" will be renamed "&lt;b&gt;%2&lt;/b&gt;" in this place:&lt;br /&gt;&lt;br /&gt;&lt;b&gt;%3&lt;/b&gt;&lt;br /&gt;(You can then delete it yourself)</translation>
    </message>
</context>
<context>
    <name>UIAbout</name>
    <message>
        <source>Version : %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Warning: this program is protected by copyright law.
Sites built with it belong to their authors; the pictures of the model sites may only be used inside sites made with this program.</source>
        <translation>Warning: this program is protected by copyright law.
Sites built with it belong to their authors; the pictures of the model sites may only be used inside sites made with this program.</translation>
    </message>
</context>
<context>
    <name>WebPagePropertiesDlg</name>
    <message>
        <source>Page name has %1-%2 characters</source>
        <translation>A page name has %1 to %2 characters: type a name of that length.</translation>
    </message>
    <message>
        <source>you have to choose a template</source>
        <translation>Please choose a master page</translation>
    </message>
    <message>
        <source>Another page already has the name %1</source>
        <translation>Another page already has the name %1: type another name.</translation>
    </message>
</context>
</TS>
