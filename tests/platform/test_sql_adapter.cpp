// The adaptation of the program's SQL texts for the embedded database.
#include <gtest/gtest.h>

#include "platform/datos/sql_adapter.h"
#include "support/entorno.h"

using sqlite_sql::Adapta;
using sqlite_sql::AdaptaSentencia;

// TOP n is taken from after SELECT or SELECT DISTINCT and put back as LIMIT n at the statement's
// end.
TEST(SqlAdapter, TopBecomesLimit) {
  EXPECT_EQ(AdaptaSentencia("SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION"),
            "SELECT DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS WHERE SUSPENDIDO = 0 ORDER BY DESCRIPCION LIMIT 1000");
  EXPECT_EQ(AdaptaSentencia("select top 1 * from V_TA_TECNICOS"), "select * from V_TA_TECNICOS LIMIT 1");
  // The space after V_MV_DIARIOS is gone from the result, so the text is trimmed before LIMIT is
  // added.
  EXPECT_EQ(AdaptaSentencia("SELECT DISTINCT TOP 5 IDDIARIO FROM V_MV_DIARIOS "), "SELECT DISTINCT IDDIARIO FROM V_MV_DIARIOS LIMIT 5");
  // The limit goes before the statement's closing semicolon.
  EXPECT_EQ(AdaptaSentencia("SELECT TOP 2 ID FROM T ORDER BY ID; "), "SELECT ID FROM T ORDER BY ID LIMIT 2");
}

TEST(SqlAdapter, IsNullAndDeleteWithoutFrom) {
  // ISNULL in any case, even with a space before its parenthesis, becomes IFNULL, and COLLATE CI
  // follows its closing parenthesis.
  EXPECT_EQ(AdaptaSentencia("SELECT ISNULL(A,0), isnull (B,'') FROM T"),
            "SELECT IFNULL(A,0) COLLATE CI, IFNULL(B,'') COLLATE CI FROM T");
  // A DELETE followed directly by a table name gains FROM; one that already has FROM, as in the
  // next case, is left as it is.
  EXPECT_EQ(AdaptaSentencia("DELETE V_MV_CTROL_CPTE WHERE TC = '  OC'"), "DELETE FROM V_MV_CTROL_CPTE WHERE TC = '  OC'");
  EXPECT_EQ(AdaptaSentencia("DELETE FROM T WHERE A = 1"), "DELETE FROM T WHERE A = 1");
  // Named savepoints take SQLite's forms: SAVE TRANSACTION becomes SAVEPOINT, and ROLLBACK TRAN
  // with a name, lowercase too, becomes ROLLBACK TO.
  EXPECT_EQ(AdaptaSentencia("SAVE TRANSACTION PosteoStock1"), "SAVEPOINT PosteoStock1");
  EXPECT_EQ(AdaptaSentencia("rollback tran PosteoStock1"), "ROLLBACK TO PosteoStock1");
}

TEST(SqlAdapter, QuotedTextIsNeverTouched) {
  // A single-quoted literal, with '' inside it as an apostrophe, is skipped whole, so the words
  // inside it stay as they are.
  EXPECT_EQ(AdaptaSentencia("UPDATE T SET A = 'ISNULL(x) TOP 3' WHERE B = 'it''s ISNULL('"),
            "UPDATE T SET A = 'ISNULL(x) TOP 3' WHERE B = 'it''s ISNULL('");
  // A bracketed name is skipped the same way.
  EXPECT_EQ(AdaptaSentencia("SELECT [ISNULL(] FROM T"), "SELECT [ISNULL(] FROM T");
}

TEST(SqlAdapter, TheProgramsOwnTextsStayAsTheyAre) {
  const char* textos[] = {
      "UPDATE V_MV_DIARIOS SET AUTORIZADOPOR = 'Ana' WHERE ( (IDDIARIO = 7) OR  (IDDIARIO = 9)) AND (TC = 'OT')",
      "SELECT * FROM V_MV_DIARIOS WHERE IDDIARIO = 12",
      "SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'PERIODO'",
      "SELECT *, UD_TTE AS IDUNIDAD FROM V_MA_ARTICULOS WHERE CODIGOBARRADUN = '123'",
  };
  // None of these texts has TOP, ISNULL, a DELETE without FROM or a trimming call, so each must
  // come back exactly as it went in.
  for (const char* t : textos) EXPECT_EQ(AdaptaSentencia(t), QString(t));
}

TEST(SqlAdapter, BatchesSplitAtLineBreaksOutsideQuotes) {
  // The text splits at CRLF, a lone CR or a lone LF outside quotes, and each piece is adapted on
  // its own, as the DELETE shows. The line break inside 'a\nb' stays, and empty lines give no
  // statement.
  QStringList r = Adapta("INSERT INTO T VALUES ('a\nb')\r\nDELETE T WHERE X = 1\rUPDATE T SET A = 1\n\n");
  ASSERT_EQ(r.size(), 3);
  EXPECT_EQ(r[0], "INSERT INTO T VALUES ('a\nb')");
  EXPECT_EQ(r[1], "DELETE FROM T WHERE X = 1");
  EXPECT_EQ(r[2], "UPDATE T SET A = 1");
  // Blanks and line breaks alone give an empty list, not one empty statement.
  EXPECT_TRUE(Adapta("   \r\n ").isEmpty());
}

TEST(SqlAdapter, TextFunctionResultsCompareWithTheServerLikeCollation) {
  // In LTRIM(RTRIM(x)) each call gets COLLATE CI after its own closing parenthesis. The trailing
  // space is kept here, unlike in a statement that gains LIMIT.
  EXPECT_EQ(AdaptaSentencia("SELECT DISTINCT IDDIARIO FROM V_MV_DIARIOS  Where  (LTRIM(RTRIM(IDCOMPROBANTE)) >= '000100000025a') "),
            "SELECT DISTINCT IDDIARIO FROM V_MV_DIARIOS  Where  (LTRIM(RTRIM(IDCOMPROBANTE) COLLATE CI) COLLATE CI >= "
            "'000100000025a') ");
  EXPECT_EQ(AdaptaSentencia("SELECT * FROM T WHERE RTRIM(LTRIM(TC)) = 'ot'"),
            "SELECT * FROM T WHERE RTRIM(LTRIM(TC) COLLATE CI) COLLATE CI = 'ot'");
  // ISNULL becomes IFNULL and keeps the collation; a name glued to the
  // parenthesis stays apart from it.
  EXPECT_EQ(AdaptaSentencia("SELECT ISNULL(A, '')AS B FROM T"), "SELECT IFNULL(A, '') COLLATE CI AS B FROM T");
  // Parentheses inside quotes and the arguments' own parentheses do not
  // confuse the call's end; other functions and columns are left alone.
  EXPECT_EQ(AdaptaSentencia("SELECT REPLACE(X, ')', '(') FROM T WHERE COUNT(Y) > 0 AND T.UPPER = (1)"),
            "SELECT REPLACE(X, ')', '(') COLLATE CI FROM T WHERE COUNT(Y) > 0 AND T.UPPER = (1)");
  // Nested parentheses such as (2) are counted, so the collation lands after UPPER's own closing
  // parenthesis, and SUBSTRING gets none.
  EXPECT_EQ(AdaptaSentencia("SELECT * FROM T WHERE UPPER(SUBSTRING(A, 1, (2))) = 'X'"),
            "SELECT * FROM T WHERE UPPER(SUBSTRING(A, 1, (2)) COLLATE CI) COLLATE CI = 'X'");
  // A call that already names its collation keeps it.
  EXPECT_EQ(AdaptaSentencia("SELECT * FROM T WHERE LTRIM(A) COLLATE CI = LTRIM(?)"),
            "SELECT * FROM T WHERE LTRIM(A) COLLATE CI = LTRIM(?) COLLATE CI");
}
