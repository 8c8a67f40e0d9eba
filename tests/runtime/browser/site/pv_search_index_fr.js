var CONST_PV_SEARCH_INDEX = {
index:["ete","index_fr|fr:3","cafe","index_fr|fr:1"],
page_info:[
{ref:"index_fr",url:"index_fr.html",lng:"fr",title:"L&#39;&#233;t&#233; au caf&#233;",title2:"ete cafe",desc:"",desc2:"",k:""}]
}
