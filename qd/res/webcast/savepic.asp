<!-- #include file="common.inc" -->
<%
' Makes the slide of the query's "pic" the one the viewers see. Only numbers of slides in the
' list are taken.
Dim nNumber
nNumber = RequestedPicture()
If nNumber = 0 Then
    Response.Status = "400 Bad Request"
    Response.Write "There is no such slide."
Else
    SetCurrentPicture nNumber
    PageHeader ""
    Response.Write "<body>" & vbCrLf & "<p>Slide " & nNumber & " is shown.</p>" & vbCrLf
    Response.Write "<p><a href=""javascript:history.back()"">Back</a></p>" & vbCrLf & "</body>" & vbCrLf & "</html>" & vbCrLf
End If
%>
