<!-- #include file="common.inc" -->
<%
' The slide shown now, as large as the export made it.
Dim oList, nNumber, sURL
Set oList = Pictures()
nNumber = CurrentPicture()
sURL = ""
If oList.Exists(nNumber) Then sURL = oList(nNumber)
PageHeader ""
Response.Write "<body>" & vbCrLf & "<center>" & Image(sURL, CStr(nNumber)) & "</center>" & vbCrLf
Response.Write "</body>" & vbCrLf & "</html>" & vbCrLf
%>
