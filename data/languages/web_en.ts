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
</TS>
