UPDATE t SET PRICE = ?, NAME = 'it''s' WHERE NOT (A <> 3) AND "quoted name" IN (1, +2, -3)
