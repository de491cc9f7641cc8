<!-- #include file="common.inc" -->
<%
' The viewers' page: the slide shown now, and a small frame that watches for the next one.
PageHeader ""
%>
<frameset rows="*,1" border="0">
  <frame src="show.asp" name="show">
  <frame src="poll.asp" name="poll">
</frameset>
</html>
