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
        <translation>Shop settings</translation>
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
        <translation>Untitled item</translation>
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
        <translation>Edit the link to the article details</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Sub Title</source>
        <translation>Subtitle</translation>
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
        <translation>Custom price:</translation>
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
        <translation>The data have changed. Do you want to save them?</translation>
    </message>
    <message>
        <source>If you click 'No' the changes will be lost.</source>
        <translation>If you click 'No' the changes will be lost.</translation>
    </message>
    <message>
        <source>Edit hyperlink</source>
        <translation>Edit hyperlink</translation>
    </message>
    <message>
        <source>Options without a value</source>
        <translation>Options without a value</translation>
    </message>
    <message>
        <source>This price is not kept: it belongs to a combination of options, and not every option has a value.</source>
        <translation>This price is not kept: it belongs to a combination of options, and not every option has a value.</translation>
    </message>
    <message>
        <source>Choose a value for each option, then type the price again.</source>
        <translation>Choose a value for each option, then type the price again.</translation>
    </message>
</context>
<context>
    <name>UIMarketOptions</name>
    <message>
        <source>Euro</source>
        <translation>Euro</translation>
    </message>
    <message>
        <source>Reais $</source>
        <translation>Brazilian real</translation>
    </message>
    <message>
        <source>Franc Pacifique</source>
        <translation>CFP franc</translation>
    </message>
    <message>
        <source>Dinar algerien</source>
        <translation>Algerian dinar</translation>
    </message>
    <message>
        <source>Dinar tunisien</source>
        <translation>Tunisian dinar</translation>
    </message>
    <message>
        <source>Default selected country: %1</source>
        <translation>Country selected by default: %1</translation>
    </message>
    <message>
        <source>You succesfully save your default settings.</source>
        <translation>Your default settings were saved.</translation>
    </message>
    <message>
        <source>Edit Taxe</source>
        <translation>Edit tax</translation>
    </message>
    <message>
        <source>Extra taxe</source>
        <translation>Tax added to the price</translation>
    </message>
    <message>
        <source>Included taxe</source>
        <translation>Tax included in the price</translation>
    </message>
    <message>
        <source>No taxe</source>
        <translation>No tax</translation>
    </message>
    <message>
        <source>Default Taxe</source>
        <translation>Default tax</translation>
    </message>
    <message>
        <source>address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>company</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>firstname</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>fiscal_code</source>
        <translation>Tax code</translation>
    </message>
    <message>
        <source>lastname</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>phone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>tva</source>
        <translation>VAT number</translation>
    </message>
    <message>
        <source>Transfert</source>
        <translation>Bank transfer</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Creditcard via Paypal</source>
        <translation>Credit card via PayPal</translation>
    </message>
    <message>
        <source>Creditcard</source>
        <translation>Credit card</translation>
    </message>
    <message>
        <source>Franc Suisse</source>
        <translation>Swiss franc</translation>
    </message>
    <message>
        <source>It seem you never save some default options.</source>
        <translation>No default options have been saved yet.</translation>
    </message>
    <message>
        <source>Japan Yen</source>
        <translation>Japanese yen</translation>
    </message>
    <message>
        <source>Paypal Payment is not available for currency %1</source>
        <translation>PayPal payment is not available for the currency %1: choose another currency, or another way of payment.</translation>
    </message>
    <message>
        <source>Please fill correctly the notification email address.</source>
        <translation>Please type a valid notification e-mail address.</translation>
    </message>
    <message>
        <source>You need at least call one time 'Save as default' button to be able to use this feature.</source>
        <translation>Click 'Save as default' at least once to use this feature.</translation>
    </message>
    <message>
        <source>You will be able to import them from others web sites using the 'Load from default' button.</source>
        <translation>You can then load them in other web sites with the 'Load from default' button.</translation>
    </message>
    <message>
        <source>Define payment list you accept on your site</source>
        <translation>Choose the kinds of payment your site accepts</translation>
    </message>
    <message>
        <source>Edit sale condition link</source>
        <translation>Edit the link to the terms of sale</translation>
    </message>
    <message>
        <source>You can define a link to your sale condition</source>
        <translation>You can add a link to your terms of sale</translation>
    </message>
    <message>
        <source>Need Confirmation...</source>
        <translation>Please confirm</translation>
    </message>
    <message>
        <source>One or more selected countries have not the same properties, continue anyway ?</source>
        <translation>The selected countries have different properties. Continue anyway?</translation>
    </message>
    <message>
        <source>Clicking no will cancel the edit, else if you validate the next dialog the properties will be applyied to all selected countries.</source>
        <translation>Click "No" to cancel; otherwise the properties you confirm in the next dialog apply to all the selected countries.</translation>
    </message>
    <message>
        <source>price</source>
        <translation>price</translation>
    </message>
    <message>
        <source>weight</source>
        <translation>weight</translation>
    </message>
    <message>
        <source>Add a new shipping price</source>
        <translation>Add a new shipping price</translation>
    </message>
    <message>
        <source>Edit selected element</source>
        <translation>Edit selected element</translation>
    </message>
    <message>
        <source>Remove selected element</source>
        <translation>Remove selected element</translation>
    </message>
    <message>
        <source>Add a new shipping weight</source>
        <translation>Add a new shipping weight</translation>
    </message>
    <message>
        <source>Australian Dollar</source>
        <translation>Australian dollar</translation>
    </message>
    <message>
        <source>Canadian Dollar</source>
        <translation>Canadian dollar</translation>
    </message>
    <message>
        <source>Pound Sterling</source>
        <translation>Pound sterling</translation>
    </message>
    <message>
        <source>US Dollar</source>
        <translation>US dollar</translation>
    </message>
    <message>
        <source>No default options...</source>
        <translation>No default options...</translation>
    </message>
    <message>
        <source>Kilogram</source>
        <translation>Kilogram</translation>
    </message>
    <message>
        <source>Pound</source>
        <translation>Pound</translation>
    </message>
    <message>
        <source>Edit payment form</source>
        <translation>Edit payment form</translation>
    </message>
    <message>
        <source>Save as default</source>
        <translation>Save as default</translation>
    </message>
    <message>
        <source>Notification Email...</source>
        <translation>Notification e-mail...</translation>
    </message>
    <message>
        <source>The notification email address is not valid.</source>
        <translation>The notification e-mail address is not valid: type an address such as name@example.com.</translation>
    </message>
    <message>
        <source>Market Options...</source>
        <translation>Shop options...</translation>
    </message>
    <message>
        <source>The shop settings could not be written.</source>
        <translation>The shop settings could not be written.</translation>
    </message>
    <message>
        <source>The file %1 could not be written. Check that the folder exists and that you may write in it.</source>
        <translation>Its file could not be written: %1. Your settings are still in this window: make room on that disk (or make it writable again), then try again.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Default selected country</source>
        <translation>Default selected country</translation>
    </message>
    <message>
        <source>Market Options</source>
        <translation>Shop options</translation>
    </message>
    <message>
        <source>Load from default</source>
        <translation>Load from default</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Used currency:</source>
        <translation>Used currency:</translation>
    </message>
    <message>
        <source>Notification email address</source>
        <translation>Notification e-mail address</translation>
    </message>
    <message>
        <source>Send copy to buyer</source>
        <translation>Send copy to buyer</translation>
    </message>
    <message>
        <source>Preferred Countries</source>
        <translation>Preferred countries</translation>
    </message>
    <message>
        <source>Choose countries list for payment</source>
        <translation>Choose countries list for payment</translation>
    </message>
    <message>
        <source>Top level list countries</source>
        <translation>Top level list countries</translation>
    </message>
    <message>
        <source>Other countries</source>
        <translation>Other countries</translation>
    </message>
    <message>
        <source>Set as default selected country</source>
        <translation>Set as default selected country</translation>
    </message>
    <message>
        <source>Reset the default country</source>
        <translation>Reset the default country</translation>
    </message>
    <message>
        <source>Shipping</source>
        <translation>Shipping</translation>
    </message>
    <message>
        <source>Computation per price</source>
        <translation>Computation per price</translation>
    </message>
    <message>
        <source>Computation per weight</source>
        <translation>Computation per weight</translation>
    </message>
    <message>
        <source>Weight unit:</source>
        <translation>Weight unit:</translation>
    </message>
    <message>
        <source>Progressive shipping computation</source>
        <translation>Progressive shipping computation</translation>
    </message>
    <message>
        <source>Extra shipping per country</source>
        <translation>Extra shipping per country</translation>
    </message>
    <message>
        <source>Edit Shipping</source>
        <translation>Edit shipping</translation>
    </message>
    <message>
        <source>Taxes</source>
        <translation>Taxes</translation>
    </message>
    <message>
        <source>Manage tax</source>
        <translation>Manage tax</translation>
    </message>
    <message>
        <source>Customize taxes per countries</source>
        <translation>Customize taxes per countries</translation>
    </message>
    <message>
        <source>Payment Form</source>
        <translation>Payment form</translation>
    </message>
    <message>
        <source>Define fields included in your payment form</source>
        <translation>Define fields included in your payment form</translation>
    </message>
    <message>
        <source>Field is mandatory</source>
        <translation>Field is mandatory</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>Use promotional codes</source>
        <translation>Use promotional codes</translation>
    </message>
    <message>
        <source>Edit promotional codes</source>
        <translation>Edit promotional codes</translation>
    </message>
    <message>
        <source>Use custom payment form</source>
        <translation>Use custom payment form</translation>
    </message>
    <message>
        <source>Move up selected element</source>
        <translation>Move up selected element</translation>
    </message>
    <message>
        <source>Move down selected element</source>
        <translation>Move down selected element</translation>
    </message>
    <message>
        <source>Add a new element</source>
        <translation>Add a new element</translation>
    </message>
</context>
<context>
    <name>UIMarketPaymentOptions</name>
    <message>
        <source>Please fill the bank account informations.</source>
        <translation>Please fill in the bank account information.</translation>
    </message>
    <message>
        <source>The bank account informations is invalid for 'Transfert' payment.</source>
        <translation>The bank account information is not valid for payment by bank transfer. Correct it in the payment settings.</translation>
    </message>
    <message>
        <source>Your bank account information (used for wire transfert payment)</source>
        <translation>Your bank account information (used for payment by bank transfer)</translation>
    </message>
    <message>
        <source>Please fill correctly the paypal email address.</source>
        <translation>Please type a valid PayPal e-mail address.</translation>
    </message>
    <message>
        <source>Please fill the paypal email address.</source>
        <translation>Please type the PayPal e-mail address.</translation>
    </message>
    <message>
        <source>Please fill the seller address.</source>
        <translation>Type it in the box “Seller address (used for payments by cheque)”, which opens with a double-click on “Cheque” in the kinds of payment your site accepts (Shop settings).</translation>
    </message>
    <message>
        <source>Seller Address (used for check payments)</source>
        <translation>Seller address (used for payments by cheque)</translation>
    </message>
    <message>
        <source>The paypal email address can't be empty when using 'Paypal' payment.</source>
        <translation>The PayPal e-mail address must be filled in for payment by PayPal.</translation>
    </message>
    <message>
        <source>The paypal email address is not valid.</source>
        <translation>The PayPal e-mail address is not valid. Type the e-mail address of your PayPal account.</translation>
    </message>
    <message>
        <source>The seller address is invalid for 'Check' payment.</source>
        <translation>The seller address is not valid for payment by cheque. Type the full postal address cheques are sent to.</translation>
    </message>
    <message>
        <source>Use native paypal cart</source>
        <translation>Use PayPal's own cart</translation>
    </message>
    <message>
        <source>You can add  php file to include in your bank scripts</source>
        <translation>You can add PHP files to include in your bank scripts</translation>
    </message>
    <message>
        <source>Paypal email account</source>
        <translation>PayPal e-mail account</translation>
    </message>
    <message>
        <source>You can define a custom bank script</source>
        <translation>You can define a custom bank script</translation>
    </message>
    <message>
        <source>Edit the script</source>
        <translation>Edit the script</translation>
    </message>
    <message>
        <source>Payment type...</source>
        <translation>Payment type...</translation>
    </message>
    <message>
        <source>Paypal Email...</source>
        <translation>PayPal e-mail...</translation>
    </message>
</context>
<context>
    <name>UITVAOptions</name>
    <message>
        <source>No Taxe</source>
        <translation>No tax</translation>
    </message>
    <message>
        <source>Personnaized Taxe</source>
        <translation>Custom tax</translation>
    </message>
    <message>
        <source>Personnalized Taxe:</source>
        <translation>Custom tax:</translation>
    </message>
    <message>
        <source>Edit TVA</source>
        <translation>Edit VAT</translation>
    </message>
</context>
<context>
    <name>inspect_marketplace_designClass</name>
    <message>
        <source>inspect_marketplace_designClass</source>
        <translation>Shop design</translation>
    </message>
    <message>
        <source>Card link</source>
        <translation>Cart link</translation>
    </message>
    <message>
        <source>Display card link</source>
        <translation>Show the cart link</translation>
    </message>
    <message>
        <source>Product layout management:</source>
        <translation>Product layout:</translation>
    </message>
    <message>
        <source>W:</source>
        <translation>W:</translation>
    </message>
    <message>
        <source>H:</source>
        <translation>H:</translation>
    </message>
    <message>
        <source>Design and Colors</source>
        <translation>Design and colours</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Separator</translation>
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
        <source>Global outer margin</source>
        <translation>Global outer margin</translation>
    </message>
    <message>
        <source>Global inner margin</source>
        <translation>Global inner margin</translation>
    </message>
    <message>
        <source>Description text</source>
        <translation>Description text</translation>
    </message>
    <message>
        <source>Outer margin</source>
        <translation>Outer margin</translation>
    </message>
    <message>
        <source>Inner margin</source>
        <translation>Inner margin</translation>
    </message>
    <message>
        <source>Price text</source>
        <translation>Price text</translation>
    </message>
    <message>
        <source>Image has shadow</source>
        <translation>Image shadow</translation>
    </message>
    <message>
        <source>Crop thumbnail</source>
        <translation>Crop the thumbnail</translation>
    </message>
    <message>
        <source>Margin</source>
        <translation>Margin</translation>
    </message>
    <message>
        <source>General display options</source>
        <translation>General display options</translation>
    </message>
    <message>
        <source>Active text vectorization</source>
        <translation>Draw the text as vectors</translation>
    </message>
</context>
<context>
    <name>InspectorMarketPlace_design</name>
    <message>
        <source>Description Layout zone</source>
        <translation>Description zone</translation>
    </message>
    <message>
        <source>Global Layout zone</source>
        <translation>Whole layout</translation>
    </message>
    <message>
        <source>Image Layout zone</source>
        <translation>Image zone</translation>
    </message>
    <message>
        <source>Price Layout zone</source>
        <translation>Price zone</translation>
    </message>
</context>
<context>
    <name>UIMarketPaymentFormEditor</name>
    <message>
        <source>The script can't be empty.</source>
        <translation>The script cannot be empty: paste the script of your payment form.</translation>
    </message>
    <message>
        <source>You can define a custom payment form</source>
        <translation>You can define a custom payment form</translation>
    </message>
    <message>
        <source>Edit payment form</source>
        <translation>Edit payment form</translation>
    </message>
    <message>
        <source>You can add resource files to include in your payment form (images ...)</source>
        <translation>You can add resource files to include in your payment form (images ...)</translation>
    </message>
</context>
<context>
    <name>UIMarketPaymentFormScriptEditor</name>
    <message>
        <source>Do you confirm reset form code ?</source>
        <translation>Do you really want to reset the form code?</translation>
    </message>
    <message>
        <source>Reset form code</source>
        <translation>Reset form code</translation>
    </message>
</context>
<context>
    <name>UIProgressiveValueEditor</name>
    <message>
        <source>If &lt;b&gt;total %1&lt;/b&gt; of the card is greater than</source>
        <translation>If the &lt;b&gt;total %1&lt;/b&gt; of the cart is greater than</translation>
    </message>
    <message>
        <source>then shipping amount is</source>
        <translation>then the shipping amount is</translation>
    </message>
</context>
<context>
    <name>UIPromotionalCodesOptions</name>
    <message>
        <source>A code can't have an empty name.</source>
        <translation>A code cannot have an empty name: type a name for each code.</translation>
    </message>
    <message>
        <source>The codes can't have the same name.</source>
        <translation>Two codes cannot have the same name: rename one of them.</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Global Percentage</source>
        <translation>Global percentage</translation>
    </message>
</context>
<context>
    <name>ProgressiveValuesEditor</name>
    <message>
        <source>Add a new value...</source>
        <translation>Add a new value...</translation>
    </message>
    <message>
        <source>Edit the current value...</source>
        <translation>Edit the current value...</translation>
    </message>
    <message>
        <source>Remove the current value...</source>
        <translation>Remove the current value...</translation>
    </message>
    <message>
        <source>Information...</source>
        <translation>Information...</translation>
    </message>
    <message>
        <source>An entry with the same value already exists.</source>
        <translation>An entry with the same value already exists.</translation>
    </message>
    <message>
        <source>Please use another value entry.</source>
        <translation>Type another value, or change the entry that has this one.</translation>
    </message>
</context>
<context>
    <name>UIExtraShippingEdit</name>
    <message>
        <source>Edit extra shipping</source>
        <translation>Edit extra shipping</translation>
    </message>
</context>
<context>
    <name>UIShippingEdit</name>
    <message>
        <source>Edit country custom shipping</source>
        <translation>Edit country custom shipping</translation>
    </message>
    <message>
        <source>Amount:</source>
        <translation>Amount:</translation>
    </message>
</context>
</TS>
