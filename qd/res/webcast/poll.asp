<!-- #include file="common.inc" -->
<%
' Asked again every few seconds: when the presenter chose another slide, the show frame
' follows. The query's "pic" is the slide the viewer sees.
Dim nShown, nNumber
nShown = RequestedPicture()
nNumber = CurrentPicture()
PageHeader "5; URL=poll.asp?pic=" & nNumber
Response.Write "<body>" & vbCrLf
If nShown <> nNumber Then Response.Write "<script>parent.frames['show'].location.href = 'show.asp';</script>" & vbCrLf
Response.Write "</body>" & vbCrLf & "</html>" & vbCrLf
%>
