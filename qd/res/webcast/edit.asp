<!-- #include file="common.inc" -->
<%
' The presenter's page: every slide, each a link that shows it to the viewers.
Dim oList, nNumber, nSlide, sMark
Set oList = Pictures()
nNumber = CurrentPicture()
PageHeader ""
Response.Write "<body>" & vbCrLf & "<h1>" & TITLE & "</h1>" & vbCrLf & "<p>" & NOTE & "</p>" & vbCrLf & "<ul>" & vbCrLf
For Each nSlide In oList.Keys
    sMark = ""
    If nSlide = nNumber Then sMark = " (shown)"
    Response.Write "<li><a href=""savepic.asp?pic=" & nSlide & """>" & nSlide & "</a> <a href=""editpic.asp?pic=" & _
                   nSlide & """ target=""preview"">preview</a>" & sMark & "</li>" & vbCrLf
Next
Response.Write "</ul>" & vbCrLf & "<p><a href=""" & Server.HTMLEncode(SCRIPT_URL) & "webcast.asp"">The viewers' page</a></p>" & vbCrLf
Response.Write "</body>" & vbCrLf & "</html>" & vbCrLf
%>
