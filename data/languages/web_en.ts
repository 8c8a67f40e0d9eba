<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>WebCommonMessages</name>
    <message>
        <source>Open image link</source>
        <translation>Open the image link</translation>
    </message>
    <message>
        <source>Clear cart</source>
        <translation>Clear cart</translation>
    </message>
    <message>
        <source>You can clear your cart</source>
        <translation>You can clear your cart</translation>
    </message>
    <message>
        <source>Go back to index</source>
        <translation>Back to the home page</translation>
    </message>
    <message>
        <source>Promotion</source>
        <translation>Promotion</translation>
    </message>
    <message>
        <source>You have been redirected to the payment page</source>
        <translation>You have been redirected to the payment page</translation>
    </message>
    <message>
        <source>Seller information</source>
        <translation>Seller information</translation>
    </message>
    <message>
        <source>Bank account information</source>
        <translation>Bank account information</translation>
    </message>
    <message>
        <source>title email Order notification</source>
        <translation>Order notification</translation>
    </message>
    <message>
        <source>PRINT_FORM_MAIN_TITLE</source>
        <translation>Order form</translation>
    </message>
    <message>
        <source>PRINT_FORM_PREFIXE_ORDER</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>PRINT_FORM_CARD_TITLE</source>
        <translation>Your cart</translation>
    </message>
    <message>
        <source>PRINT_FORM_LABEL_TYPE_PAYMENT</source>
        <translation>Payment type</translation>
    </message>
    <message>
        <source>PRINT_FORM_MESSAGE_CHECK</source>
        <translation>Please print this order and send it to us with your cheque.</translation>
    </message>
    <message>
        <source>PRINT_FORM_MESSAGE_WIRE</source>
        <translation>Please pay this order by bank transfer, quoting its reference.</translation>
    </message>
    <message>
        <source>PRINT_FORM_TYPE_WIRE</source>
        <translation>Bank transfer</translation>
    </message>
    <message>
        <source>PRINT_FORM_TYPE_CHECK</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>PRINT_FORM_TYPE_CUSTOM</source>
        <translation>Other payment</translation>
    </message>
    <message>
        <source>PRINT_FORM_LABEL_PRINT</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>PRINT_FORM_PAYPAL_CART_TITLE</source>
        <translation>Your PayPal order</translation>
    </message>
    <message>
        <source>PRINT_FORM_PROCESS_ORDER</source>
        <translation>Process the order</translation>
    </message>
    <message>
        <source>Your preview content is blocked by a Flash security, click here to unblock</source>
        <translation>The preview is blocked by the Flash security settings: click here to unblock it</translation>
    </message>
    <message>
        <source>label_market_accept_terms</source>
        <translation>I accept the terms of sale</translation>
    </message>
    <message>
        <source>form-label-firstname</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>form-label-lastname</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>form-label-company</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>form-label-fiscal_code</source>
        <translation>Tax code</translation>
    </message>
    <message>
        <source>form-label-tva</source>
        <translation>VAT number</translation>
    </message>
    <message>
        <source>form-label-code_promo</source>
        <translation>Promotion code</translation>
    </message>
    <message>
        <source>form-label-country</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>form-label-state</source>
        <translation>State</translation>
    </message>
    <message>
        <source>form-label-zip</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>form-label-city</source>
        <translation>City</translation>
    </message>
    <message>
        <source>form-label-phone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>form-label-fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>form-label-email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>form-label-comment</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Shipping information</source>
        <translation>Shipping information</translation>
    </message>
    <message>
        <source>Billing information</source>
        <translation>Billing information</translation>
    </message>
    <message>
        <source>Fill Deliver information below</source>
        <translation>Fill in the delivery information below</translation>
    </message>
    <message>
        <source>Fill Billing information below</source>
        <translation>Fill in the billing information below</translation>
    </message>
    <message>
        <source>Billing adress is the same</source>
        <translation>The billing address is the same</translation>
    </message>
    <message>
        <source>Billing adress is different</source>
        <translation>The billing address is different</translation>
    </message>
    <message>
        <source>Email have to be filled in order to the form works correctly</source>
        <translation>The e-mail address must be filled in for the form to work</translation>
    </message>
    <message>
        <source>No comments in this blog!</source>
        <translation>No comments in this blog!</translation>
    </message>
    <message>
        <source>Older comments</source>
        <translation>Older comments</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>All results</source>
        <translation>All results</translation>
    </message>
    <message>
        <source>Pages results</source>
        <translation>Pages results</translation>
    </message>
    <message>
        <source>Photos results</source>
        <translation>Photos results</translation>
    </message>
    <message>
        <source>Articles results</source>
        <translation>Articles results</translation>
    </message>
    <message>
        <source>No image</source>
        <translation>No image</translation>
    </message>
    <message>
        <source>Go to Paypal site</source>
        <translation>Go to the PayPal site</translation>
    </message>
    <message>
        <source>You will be rediged to the paypal site to make the payment of your order %1 by clicking on the below button</source>
        <translation>Click the button below to go to the PayPal site and pay for your order %1</translation>
    </message>
    <message>
        <source>Print your check order</source>
        <translation>Print your order for payment by cheque</translation>
    </message>
    <message>
        <source>Print your order %1 and send us it with your check</source>
        <translation>Print your order %1 and send it to us with your cheque</translation>
    </message>
    <message>
        <source>Inform us of your wire order</source>
        <translation>Tell us about your bank transfer</translation>
    </message>
    <message>
        <source>inform us of your order by wire transfert by clicking on the below button,you will see also our bank account id</source>
        <translation>Click the button below to tell us about your order paid by bank transfer; you will also see our bank account details</translation>
    </message>
    <message>
        <source>important:please indicate during wire transfert the order reference: %1</source>
        <translation>Important: please quote the order reference %1 with your bank transfer</translation>
    </message>
    <message>
        <source>Go to my card</source>
        <translation>My cart</translation>
    </message>
    <message>
        <source>My card (%) article(s)</source>
        <translation>My cart (%)</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Unavailable</translation>
    </message>
    <message>
        <source>Add to card</source>
        <translation>Add to cart</translation>
    </message>
    <message>
        <source>Continue Shopping</source>
        <translation>Continue shopping</translation>
    </message>
    <message>
        <source>This kind of payment is unavailable
(Php is not supported by this host)</source>
        <translation>This kind of payment is unavailable
(this host does not run PHP)</translation>
    </message>
    <message>
        <source>More product info link</source>
        <translation>More about this product</translation>
    </message>
    <message>
        <source>Checkout order</source>
        <translation>Check out</translation>
    </message>
    <message>
        <source>Please choose a country to deliver your order</source>
        <translation>Please choose the country your order is delivered to</translation>
    </message>
    <message>
        <source>Terms of sell</source>
        <translation>Terms of sale</translation>
    </message>
    <message>
        <source>Choose a type of payment</source>
        <translation>Choose a type of payment</translation>
    </message>
    <message>
        <source>label_market_no_accept_terms</source>
        <translation>You must accept the terms of sale</translation>
    </message>
    <message>
        <source>Read terms</source>
        <translation>Read the terms</translation>
    </message>
    <message>
        <source>label_market_paypal</source>
        <translation>PayPal</translation>
    </message>
    <message>
        <source>label_market_check</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>label_market_wire</source>
        <translation>Bank transfer</translation>
    </message>
    <message>
        <source>label_market_custom</source>
        <translation>Other payment</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>No articles in Card !</source>
        <translation>Your cart is empty.</translation>
    </message>
    <message>
        <source>Remove card item</source>
        <translation>Remove this article from the cart</translation>
    </message>
    <message>
        <source>Sub total</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Shipping amount</source>
        <translation>Shipping amount</translation>
    </message>
    <message>
        <source>Tax included</source>
        <translation>Tax included</translation>
    </message>
    <message>
        <source>Extra Tax</source>
        <translation>Extra tax</translation>
    </message>
    <message>
        <source>You can insert special chars by right-clicking</source>
        <translation>You can insert special characters by right-clicking</translation>
    </message>
    <message>
        <source>Insert Character</source>
        <translation>Insert character</translation>
    </message>
    <message>
        <source>Page Under construction</source>
        <translation>Page under construction</translation>
    </message>
    <message>
        <source>TVA correction</source>
        <translation>VAT correction</translation>
    </message>
    <message>
        <source>Your browser can&#x27;t support emarket features
Please use another recent browser</source>
        <translation>Your browser cannot run the shop.
Please use another, recent browser.</translation>
    </message>
    <message>
        <source>You can&#x27;t use shopping card
Your browser doesnt accept cookies !</source>
        <translation>You cannot use the shopping cart:
your browser does not accept cookies.</translation>
    </message>
    <message>
        <source>Your cookie session is full,you can&#x27;t add more market items</source>
        <translation>Your cart is full: no more articles can be added.</translation>
    </message>
    <message>
        <source>Tooltip:Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Tooltip:Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Tooltip:Display comment</source>
        <translation>Show the comment</translation>
    </message>
    <message>
        <source>Tooltip:Increase view</source>
        <translation>Larger view</translation>
    </message>
    <message>
        <source>Tooltip:Decrease view</source>
        <translation>Smaller view</translation>
    </message>
    <message>
        <source>Tooltip:Prev page</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Tooltip:Next page</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Tooltip:Stop diapo</source>
        <translation>Stop the slide show</translation>
    </message>
    <message>
        <source>Tooltip:Start diapo</source>
        <translation>Start the slide show</translation>
    </message>
    <message>
        <source>Tooltip:Back from fullpage</source>
        <translation>Back from full page</translation>
    </message>
    <message>
        <source>Error:Server connexion</source>
        <translation>The server cannot be reached</translation>
    </message>
    <message>
        <source>Error:Mail not sent</source>
        <translation>Your message could not be sent</translation>
    </message>
    <message>
        <source>Success:Mail sended</source>
        <translation>Your message has been sent</translation>
    </message>
    <message>
        <source>Error:No php on server</source>
        <translation>This host does not run PHP</translation>
    </message>
    <message>
        <source>Error:Shop takes no orders yet</source>
        <translation>This shop cannot take orders yet: please contact the site&apos;s owner.</translation>
    </message>
    <message>
        <source>Open image in your browser</source>
        <translation>Open the image in your browser</translation>
    </message>
    <message>
        <source>Open url in your browser</source>
        <translation>Open the address in your browser</translation>
    </message>
    <message>
        <source>click_here_to_open_link_in_window</source>
        <translation>Click here to open the link in a new window</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Search result</source>
        <translation>Search result</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>No results</translation>
    </message>
    <message>
        <source>Pertinence</source>
        <translation>Relevance</translation>
    </message>
    <message>
        <source>Submit message</source>
        <translation>Submit message</translation>
    </message>
    <message>
        <source>label_message(s)</source>
        <translation>message(s)</translation>
    </message>
    <message>
        <source>Send a message</source>
        <translation>Send a message</translation>
    </message>
    <message>
        <source>Blog author</source>
        <translation>Blog author</translation>
    </message>
    <message>
        <source>Blog url</source>
        <translation>Blog address</translation>
    </message>
    <message>
        <source>Post message successfully</source>
        <translation>Your message has been posted</translation>
    </message>
    <message>
        <source>Operation not allowed in preview mode</source>
        <translation>This is not possible in preview mode</translation>
    </message>
    <message>
        <source>you have to configure SQL settings</source>
        <translation>The SQL settings must be configured</translation>
    </message>
    <message>
        <source>Sample field %1</source>
        <translation>Sample field %1</translation>
    </message>
    <message>
        <source>Sample list val %1</source>
        <translation>Sample value %1</translation>
    </message>
    <message>
        <source>Sample mail title</source>
        <translation>Sample mail title</translation>
    </message>
    <message>
        <source>sample_menu %1</source>
        <translation>Menu %1</translation>
    </message>
    <message>
        <source>sample_sub_menu %1</source>
        <translation>Sub-menu %1</translation>
    </message>
    <message>
        <source>Sample text</source>
        <translation>Sample text</translation>
    </message>
    <message>
        <source>New item %1</source>
        <translation>New item %1</translation>
    </message>
    <message>
        <source>Validate</source>
        <translation>Validate</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>WebPagedata</name>
    <message>
        <source>Preview mode:you can publish this site on Internet</source>
        <translation>Preview mode: you can publish this site on the Internet</translation>
    </message>
    <message>
        <source>ext-message:Password is wrong,try again</source>
        <translation>The password is wrong, please try again</translation>
    </message>
    <message>
        <source>ext-message:This page is protected
Please type your password</source>
        <translation>This page is protected.
Please type your password.</translation>
    </message>
    <message>
        <source>ext-message:Click here to install flash plugin</source>
        <translation>Click here to install the Flash plug-in</translation>
    </message>
</context>
<context>
    <name>WebCountryNames</name>
    <message>
        <source>AD_country</source>
        <translation>Andorra</translation>
    </message>
    <message>
        <source>AE_country</source>
        <translation>United Arab Emirates</translation>
    </message>
    <message>
        <source>AF_country</source>
        <translation>Afghanistan</translation>
    </message>
    <message>
        <source>AG_country</source>
        <translation>Antigua and Barbuda</translation>
    </message>
    <message>
        <source>AI_country</source>
        <translation>Anguilla</translation>
    </message>
    <message>
        <source>AL_country</source>
        <translation>Albania</translation>
    </message>
    <message>
        <source>AM_country</source>
        <translation>Armenia</translation>
    </message>
    <message>
        <source>AN_country</source>
        <translation>Netherlands Antilles</translation>
    </message>
    <message>
        <source>AO_country</source>
        <translation>Angola</translation>
    </message>
    <message>
        <source>AQ_country</source>
        <translation>Antarctica</translation>
    </message>
    <message>
        <source>AR_country</source>
        <translation>Argentina</translation>
    </message>
    <message>
        <source>AS_country</source>
        <translation>American Samoa</translation>
    </message>
    <message>
        <source>AT_country</source>
        <translation>Austria</translation>
    </message>
    <message>
        <source>AU_country</source>
        <translation>Australia</translation>
    </message>
    <message>
        <source>AW_country</source>
        <translation>Aruba</translation>
    </message>
    <message>
        <source>AZ_country</source>
        <translation>Azerbaijan</translation>
    </message>
    <message>
        <source>BA_country</source>
        <translation>Bosnia and Herzegovina</translation>
    </message>
    <message>
        <source>BB_country</source>
        <translation>Barbados</translation>
    </message>
    <message>
        <source>BD_country</source>
        <translation>Bangladesh</translation>
    </message>
    <message>
        <source>BE_country</source>
        <translation>Belgium</translation>
    </message>
    <message>
        <source>BF_country</source>
        <translation>Burkina Faso</translation>
    </message>
    <message>
        <source>BG_country</source>
        <translation>Bulgaria</translation>
    </message>
    <message>
        <source>BH_country</source>
        <translation>Bahrain</translation>
    </message>
    <message>
        <source>BI_country</source>
        <translation>Burundi</translation>
    </message>
    <message>
        <source>BJ_country</source>
        <translation>Benin</translation>
    </message>
    <message>
        <source>BL_country</source>
        <translation>Saint-Barthélemy</translation>
    </message>
    <message>
        <source>BM_country</source>
        <translation>Bermuda</translation>
    </message>
    <message>
        <source>BN_country</source>
        <translation>Brunei</translation>
    </message>
    <message>
        <source>BO_country</source>
        <translation>Bolivia</translation>
    </message>
    <message>
        <source>BR_country</source>
        <translation>Brazil</translation>
    </message>
    <message>
        <source>BS_country</source>
        <translation>The Bahamas</translation>
    </message>
    <message>
        <source>BT_country</source>
        <translation>Bhutan</translation>
    </message>
    <message>
        <source>BV_country</source>
        <translation>Bouvet Island</translation>
    </message>
    <message>
        <source>BW_country</source>
        <translation>Botswana</translation>
    </message>
    <message>
        <source>BY_country</source>
        <translation>Belarus</translation>
    </message>
    <message>
        <source>BZ_country</source>
        <translation>Belize</translation>
    </message>
    <message>
        <source>CA_country</source>
        <translation>Canada</translation>
    </message>
    <message>
        <source>CD_country</source>
        <translation>Democratic Republic of the Congo</translation>
    </message>
    <message>
        <source>CF_country</source>
        <translation>Central African Republic</translation>
    </message>
    <message>
        <source>CG_country</source>
        <translation>Republic of the Congo</translation>
    </message>
    <message>
        <source>CH_country</source>
        <translation>Switzerland</translation>
    </message>
    <message>
        <source>CI_country</source>
        <translation>Côte d Ivoire</translation>
    </message>
    <message>
        <source>CK_country</source>
        <translation>Cook Islands</translation>
    </message>
    <message>
        <source>CL_country</source>
        <translation>Chile</translation>
    </message>
    <message>
        <source>CM_country</source>
        <translation>Cameroon</translation>
    </message>
    <message>
        <source>CN_country</source>
        <translation>China</translation>
    </message>
    <message>
        <source>CO_country</source>
        <translation>Colombia</translation>
    </message>
    <message>
        <source>CR_country</source>
        <translation>Costa Rica</translation>
    </message>
    <message>
        <source>CU_country</source>
        <translation>Cuba</translation>
    </message>
    <message>
        <source>CV_country</source>
        <translation>Cape Verde</translation>
    </message>
    <message>
        <source>CX_country</source>
        <translation>Christmas Island</translation>
    </message>
    <message>
        <source>CY_country</source>
        <translation>Cyprus</translation>
    </message>
    <message>
        <source>CZ_country</source>
        <translation>Czech Republic</translation>
    </message>
    <message>
        <source>DE_country</source>
        <translation>Germany</translation>
    </message>
    <message>
        <source>DJ_country</source>
        <translation>Djibouti</translation>
    </message>
    <message>
        <source>DK_country</source>
        <translation>Denmark</translation>
    </message>
    <message>
        <source>DM_country</source>
        <translation>Dominica</translation>
    </message>
    <message>
        <source>DO_country</source>
        <translation>Dominican Republic</translation>
    </message>
    <message>
        <source>DZ_country</source>
        <translation>Algeria</translation>
    </message>
    <message>
        <source>EC_country</source>
        <translation>Ecuador</translation>
    </message>
    <message>
        <source>EE_country</source>
        <translation>Estonia</translation>
    </message>
    <message>
        <source>EG_country</source>
        <translation>Egypt</translation>
    </message>
    <message>
        <source>EH_country</source>
        <translation>Western Sahara</translation>
    </message>
    <message>
        <source>ER_country</source>
        <translation>Eritrea</translation>
    </message>
    <message>
        <source>ES_country</source>
        <translation>Spain</translation>
    </message>
    <message>
        <source>ET_country</source>
        <translation>Ethiopia</translation>
    </message>
    <message>
        <source>FI_country</source>
        <translation>Finland</translation>
    </message>
    <message>
        <source>FJ_country</source>
        <translation>Fiji</translation>
    </message>
    <message>
        <source>FK_country</source>
        <translation>Falkland Islands (Islas Malvinas)</translation>
    </message>
    <message>
        <source>FM_country</source>
        <translation>Micronesia</translation>
    </message>
    <message>
        <source>FO_country</source>
        <translation>Faroe Islands</translation>
    </message>
    <message>
        <source>FR_country</source>
        <translation>France</translation>
    </message>
    <message>
        <source>GA_country</source>
        <translation>Gabon</translation>
    </message>
    <message>
        <source>GB_country</source>
        <translation>United Kingdom</translation>
    </message>
    <message>
        <source>GD_country</source>
        <translation>Grenada</translation>
    </message>
    <message>
        <source>GE_country</source>
        <translation>Georgia</translation>
    </message>
    <message>
        <source>GF_country</source>
        <translation>French Guiana</translation>
    </message>
    <message>
        <source>GH_country</source>
        <translation>Ghana</translation>
    </message>
    <message>
        <source>GI_country</source>
        <translation>Gibraltar</translation>
    </message>
    <message>
        <source>GL_country</source>
        <translation>Greenland</translation>
    </message>
    <message>
        <source>GM_country</source>
        <translation>The Gambia</translation>
    </message>
    <message>
        <source>GN_country</source>
        <translation>Guinea</translation>
    </message>
    <message>
        <source>GP_country</source>
        <translation>Guadeloupe</translation>
    </message>
    <message>
        <source>GQ_country</source>
        <translation>Equatorial Guinea</translation>
    </message>
    <message>
        <source>GR_country</source>
        <translation>Greece</translation>
    </message>
    <message>
        <source>GS_country</source>
        <translation>South Georgia</translation>
    </message>
    <message>
        <source>GT_country</source>
        <translation>Guatemala</translation>
    </message>
    <message>
        <source>GU_country</source>
        <translation>Guam</translation>
    </message>
    <message>
        <source>GW_country</source>
        <translation>Guinea-Bissau</translation>
    </message>
    <message>
        <source>GY_country</source>
        <translation>Guyana</translation>
    </message>
    <message>
        <source>HK_country</source>
        <translation>Hong Kong</translation>
    </message>
    <message>
        <source>HM_country</source>
        <translation>Heard Island and McDonald Islands</translation>
    </message>
    <message>
        <source>HN_country</source>
        <translation>Honduras</translation>
    </message>
    <message>
        <source>HR_country</source>
        <translation>Croatia</translation>
    </message>
    <message>
        <source>HT_country</source>
        <translation>Haiti</translation>
    </message>
    <message>
        <source>HU_country</source>
        <translation>Hungary</translation>
    </message>
    <message>
        <source>ID_country</source>
        <translation>Indonesia</translation>
    </message>
    <message>
        <source>IE_country</source>
        <translation>Ireland</translation>
    </message>
    <message>
        <source>IL_country</source>
        <translation>Israel</translation>
    </message>
    <message>
        <source>IN_country</source>
        <translation>India</translation>
    </message>
    <message>
        <source>IO_country</source>
        <translation>British Indian Ocean Territory</translation>
    </message>
    <message>
        <source>IQ_country</source>
        <translation>Iraq</translation>
    </message>
    <message>
        <source>IR_country</source>
        <translation>Iran</translation>
    </message>
    <message>
        <source>IS_country</source>
        <translation>Iceland</translation>
    </message>
    <message>
        <source>IT_country</source>
        <translation>Italy</translation>
    </message>
    <message>
        <source>JM_country</source>
        <translation>Jamaica</translation>
    </message>
    <message>
        <source>JO_country</source>
        <translation>Jordan</translation>
    </message>
    <message>
        <source>JP_country</source>
        <translation>Japan</translation>
    </message>
    <message>
        <source>KE_country</source>
        <translation>Kenya</translation>
    </message>
    <message>
        <source>KG_country</source>
        <translation>Kyrgyzstan</translation>
    </message>
    <message>
        <source>KH_country</source>
        <translation>Cambodia</translation>
    </message>
    <message>
        <source>KI_country</source>
        <translation>Kiribati</translation>
    </message>
    <message>
        <source>KM_country</source>
        <translation>Comoros</translation>
    </message>
    <message>
        <source>KN_country</source>
        <translation>Saint Kitts and Nevis</translation>
    </message>
    <message>
        <source>KP_country</source>
        <translation>North Korea</translation>
    </message>
    <message>
        <source>KR_country</source>
        <translation>South Korea</translation>
    </message>
    <message>
        <source>KW_country</source>
        <translation>Kuwait</translation>
    </message>
    <message>
        <source>KY_country</source>
        <translation>Cayman Islands</translation>
    </message>
    <message>
        <source>KZ_country</source>
        <translation>Kazakhstan</translation>
    </message>
    <message>
        <source>LA_country</source>
        <translation>Laos</translation>
    </message>
    <message>
        <source>LB_country</source>
        <translation>Lebanon</translation>
    </message>
    <message>
        <source>LC_country</source>
        <translation>Saint Lucia</translation>
    </message>
    <message>
        <source>LI_country</source>
        <translation>Liechtenstein</translation>
    </message>
    <message>
        <source>LK_country</source>
        <translation>Sri Lanka</translation>
    </message>
    <message>
        <source>LR_country</source>
        <translation>Liberia</translation>
    </message>
    <message>
        <source>LS_country</source>
        <translation>Lesotho</translation>
    </message>
    <message>
        <source>LT_country</source>
        <translation>Lithuania</translation>
    </message>
    <message>
        <source>LU_country</source>
        <translation>Luxembourg</translation>
    </message>
    <message>
        <source>LV_country</source>
        <translation>Latvia</translation>
    </message>
    <message>
        <source>LY_country</source>
        <translation>Libya</translation>
    </message>
    <message>
        <source>MA_country</source>
        <translation>Morocco</translation>
    </message>
    <message>
        <source>MC_country</source>
        <translation>Monaco</translation>
    </message>
    <message>
        <source>MD_country</source>
        <translation>Moldova</translation>
    </message>
    <message>
        <source>MG_country</source>
        <translation>Madagascar</translation>
    </message>
    <message>
        <source>MH_country</source>
        <translation>Marshall Islands</translation>
    </message>
    <message>
        <source>MK_country</source>
        <translation>Macedonia (Former Yugoslav Republic of)</translation>
    </message>
    <message>
        <source>ML_country</source>
        <translation>Mali</translation>
    </message>
    <message>
        <source>MM_country</source>
        <translation>Burma</translation>
    </message>
    <message>
        <source>MN_country</source>
        <translation>Mongolia</translation>
    </message>
    <message>
        <source>MO_country</source>
        <translation>Macau</translation>
    </message>
    <message>
        <source>MP_country</source>
        <translation>Northern Mariana Islands</translation>
    </message>
    <message>
        <source>MQ_country</source>
        <translation>Martinique</translation>
    </message>
    <message>
        <source>MR_country</source>
        <translation>Mauritania</translation>
    </message>
    <message>
        <source>MS_country</source>
        <translation>Montserrat</translation>
    </message>
    <message>
        <source>MT_country</source>
        <translation>Malta</translation>
    </message>
    <message>
        <source>MU_country</source>
        <translation>Mauritius</translation>
    </message>
    <message>
        <source>MV_country</source>
        <translation>Maldives</translation>
    </message>
    <message>
        <source>MW_country</source>
        <translation>Malawi</translation>
    </message>
    <message>
        <source>MX_country</source>
        <translation>Mexico</translation>
    </message>
    <message>
        <source>MY_country</source>
        <translation>Malaysia</translation>
    </message>
    <message>
        <source>MZ_country</source>
        <translation>Mozambique</translation>
    </message>
    <message>
        <source>NA_country</source>
        <translation>Namibia</translation>
    </message>
    <message>
        <source>NC_country</source>
        <translation>New Caledonia</translation>
    </message>
    <message>
        <source>NE_country</source>
        <translation>Niger</translation>
    </message>
    <message>
        <source>NF_country</source>
        <translation>Norfolk Island</translation>
    </message>
    <message>
        <source>NG_country</source>
        <translation>Nigeria</translation>
    </message>
    <message>
        <source>NI_country</source>
        <translation>Nicaragua</translation>
    </message>
    <message>
        <source>NL_country</source>
        <translation>Netherlands</translation>
    </message>
    <message>
        <source>NO_country</source>
        <translation>Norway</translation>
    </message>
    <message>
        <source>NP_country</source>
        <translation>Nepal</translation>
    </message>
    <message>
        <source>NR_country</source>
        <translation>Nauru</translation>
    </message>
    <message>
        <source>NU_country</source>
        <translation>Niue</translation>
    </message>
    <message>
        <source>NZ_country</source>
        <translation>New Zealand</translation>
    </message>
    <message>
        <source>OM_country</source>
        <translation>Oman</translation>
    </message>
    <message>
        <source>PA_country</source>
        <translation>Panama</translation>
    </message>
    <message>
        <source>PE_country</source>
        <translation>Peru</translation>
    </message>
    <message>
        <source>PF_country</source>
        <translation>French Polynesia</translation>
    </message>
    <message>
        <source>PG_country</source>
        <translation>Papua New Guinea</translation>
    </message>
    <message>
        <source>PH_country</source>
        <translation>Philippines</translation>
    </message>
    <message>
        <source>PK_country</source>
        <translation>Pakistan</translation>
    </message>
    <message>
        <source>PL_country</source>
        <translation>Poland</translation>
    </message>
    <message>
        <source>PM_country</source>
        <translation>Saint Pierre and Miquelon</translation>
    </message>
    <message>
        <source>PN_country</source>
        <translation>Pitcairn Islands</translation>
    </message>
    <message>
        <source>PR_country</source>
        <translation>Puerto Rico</translation>
    </message>
    <message>
        <source>PT_country</source>
        <translation>Portugal</translation>
    </message>
    <message>
        <source>PW_country</source>
        <translation>Palau</translation>
    </message>
    <message>
        <source>PY_country</source>
        <translation>Paraguay</translation>
    </message>
    <message>
        <source>QA_country</source>
        <translation>Qatar</translation>
    </message>
    <message>
        <source>RE_country</source>
        <translation>Réunion</translation>
    </message>
    <message>
        <source>RO_country</source>
        <translation>Romania</translation>
    </message>
    <message>
        <source>RU_country</source>
        <translation>Russia</translation>
    </message>
    <message>
        <source>RW_country</source>
        <translation>Rwanda</translation>
    </message>
    <message>
        <source>SA_country</source>
        <translation>Saudi Arabia</translation>
    </message>
    <message>
        <source>SB_country</source>
        <translation>Solomon Islands</translation>
    </message>
    <message>
        <source>SC_country</source>
        <translation>Seychelles</translation>
    </message>
    <message>
        <source>SD_country</source>
        <translation>Sudan</translation>
    </message>
    <message>
        <source>SE_country</source>
        <translation>Sweden</translation>
    </message>
    <message>
        <source>SG_country</source>
        <translation>Singapore</translation>
    </message>
    <message>
        <source>SH_country</source>
        <translation>Saint Helena</translation>
    </message>
    <message>
        <source>SI_country</source>
        <translation>Slovenia</translation>
    </message>
    <message>
        <source>SJ_country</source>
        <translation>Svalbard and Jan Mayen</translation>
    </message>
    <message>
        <source>SK_country</source>
        <translation>Slovakia</translation>
    </message>
    <message>
        <source>SL_country</source>
        <translation>Sierra Leone</translation>
    </message>
    <message>
        <source>SM_country</source>
        <translation>San Marino</translation>
    </message>
    <message>
        <source>SN_country</source>
        <translation>Senegal</translation>
    </message>
    <message>
        <source>SO_country</source>
        <translation>Somalia</translation>
    </message>
    <message>
        <source>SR_country</source>
        <translation>Suriname</translation>
    </message>
    <message>
        <source>SV_country</source>
        <translation>El Salvador</translation>
    </message>
    <message>
        <source>SY_country</source>
        <translation>Syria</translation>
    </message>
    <message>
        <source>SZ_country</source>
        <translation>Swaziland</translation>
    </message>
    <message>
        <source>TC_country</source>
        <translation>Turks and Caicos Islands</translation>
    </message>
    <message>
        <source>TD_country</source>
        <translation>Chad</translation>
    </message>
    <message>
        <source>TF_country</source>
        <translation>French Southern Territories</translation>
    </message>
    <message>
        <source>TG_country</source>
        <translation>Togo</translation>
    </message>
    <message>
        <source>TH_country</source>
        <translation>Thailand</translation>
    </message>
    <message>
        <source>TJ_country</source>
        <translation>Tajikistan</translation>
    </message>
    <message>
        <source>TK_country</source>
        <translation>Tokelau</translation>
    </message>
    <message>
        <source>TL_country</source>
        <translation>East Timor</translation>
    </message>
    <message>
        <source>TM_country</source>
        <translation>Turkmenistan</translation>
    </message>
    <message>
        <source>TN_country</source>
        <translation>Tunisia</translation>
    </message>
    <message>
        <source>TO_country</source>
        <translation>Tonga</translation>
    </message>
    <message>
        <source>TR_country</source>
        <translation>Turkey</translation>
    </message>
    <message>
        <source>TT_country</source>
        <translation>Trinidad and Tobago</translation>
    </message>
    <message>
        <source>TV_country</source>
        <translation>Tuvalu</translation>
    </message>
    <message>
        <source>TW_country</source>
        <translation>Taiwan</translation>
    </message>
    <message>
        <source>TZ_country</source>
        <translation>Tanzania</translation>
    </message>
    <message>
        <source>UA_country</source>
        <translation>Ukraine</translation>
    </message>
    <message>
        <source>UG_country</source>
        <translation>Uganda</translation>
    </message>
    <message>
        <source>US_country</source>
        <translation>United States</translation>
    </message>
    <message>
        <source>UY_country</source>
        <translation>Uruguay</translation>
    </message>
    <message>
        <source>UZ_country</source>
        <translation>Uzbekistan</translation>
    </message>
    <message>
        <source>VA_country</source>
        <translation>Vatican City</translation>
    </message>
    <message>
        <source>VC_country</source>
        <translation>Saint Vincent and the Grenadines</translation>
    </message>
    <message>
        <source>VE_country</source>
        <translation>Venezuela</translation>
    </message>
    <message>
        <source>VG_country</source>
        <translation>British Virgin Islands</translation>
    </message>
    <message>
        <source>VI_country</source>
        <translation>U.S. Virgin Islands</translation>
    </message>
    <message>
        <source>VN_country</source>
        <translation>Vietnam</translation>
    </message>
    <message>
        <source>VU_country</source>
        <translation>Vanuatu</translation>
    </message>
    <message>
        <source>WF_country</source>
        <translation>Wallis and Futuna</translation>
    </message>
    <message>
        <source>WS_country</source>
        <translation>Samoa</translation>
    </message>
    <message>
        <source>YE_country</source>
        <translation>Yemen</translation>
    </message>
    <message>
        <source>YT_country</source>
        <translation>Mayotte</translation>
    </message>
    <message>
        <source>YU_country</source>
        <translation>Yugoslavia</translation>
    </message>
    <message>
        <source>ZA_country</source>
        <translation>South Africa</translation>
    </message>
    <message>
        <source>ZM_country</source>
        <translation>Zambia</translation>
    </message>
    <message>
        <source>ZW_country</source>
        <translation>Zimbabwe</translation>
    </message>
</context>
</TS>
