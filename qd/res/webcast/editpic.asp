<!-- #include file="common.inc" -->
<%
' One slide for the presenter to look at before showing it.
Dim oList, nNumber
Set oList = Pictures()
nNumber = RequestedPicture()
PageHeader ""
If nNumber > 0 Then
    Response.Write "<body>" & vbCrLf & Image(oList(nNumber), CStr(nNumber)) & vbCrLf
    Response.Write "<p><a href=""savepic.asp?pic=" & nNumber & """ target=""_top"">Show this slide</a></p>" & vbCrLf
Else
    Response.Write "<body>" & vbCrLf & "<p>There is no such slide.</p>" & vbCrLf
End If
Response.Write "</body>" & vbCrLf & "</html>" & vbCrLf
%>
