var CONST_PV_SEARCH_INDEX = {
index:["cafe","index:2,index|all:2","chairs","index:1,index|all:1,protected:1","welcome","index:1,index|all:1","&#238;le","index_fr:1"],
page_info:[
{ref:"index",url:"index.html",lng:"",title:"Runtime fixture &#8212; caf&#233;",title2:"runtime fixture cafe",desc:"A page with &lt;b&gt;every&lt;/b&gt; component",desc2:"page with every component",k:""},
{ref:"index",url:"index@lng@.html",lng:"all",title:"",title2:"",desc:"",desc2:"",k:""},
{ref:"index_fr",url:"index_fr.html",lng:"",title:"&#206;le",title2:"ile",desc:"",desc2:"",k:""},
{ref:"protected",url:"javascript:alert(1)",lng:"",title:"Hostile address",title2:"",desc:"",desc2:"",k:""}]
}
