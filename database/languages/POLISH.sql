/*
  Names of the built-in rows in a Polish database. The schema scripts name
  them in English; a new installation renames them to the language of its
  database. A row is renamed only while it still has its English name, so
  a name the customer changed is kept and the file can run again.
*/

MERGE INTO DICTIONARIES T
USING (SELECT 1 ID, CAST('Access groups' AS VARCHAR(100)) EN, CAST('Grupy dostępu' AS VARCHAR(100)) PL FROM RDB$DATABASE
       UNION ALL SELECT 2, 'Access rights', 'Uprawnienia' FROM RDB$DATABASE
       UNION ALL SELECT 3, 'Access levels', 'Poziomy dostępu' FROM RDB$DATABASE
       UNION ALL SELECT 4, 'Data types', 'Typy danych' FROM RDB$DATABASE
       UNION ALL SELECT 5, 'Units', 'Jednostki' FROM RDB$DATABASE) S
ON T.ID = S.ID AND T.NAME = S.EN
WHEN MATCHED THEN UPDATE SET T.NAME = S.PL;

MERGE INTO DICTIONARY_ITEMS T
USING (SELECT 1 ID, CAST('Administrators' AS VARCHAR(100)) EN, CAST('Administratorzy' AS VARCHAR(100)) PL FROM RDB$DATABASE
       UNION ALL SELECT 2, 'Operators', 'Operatorzy' FROM RDB$DATABASE
       UNION ALL SELECT 3, 'Settings', 'Ustawienia' FROM RDB$DATABASE
       UNION ALL SELECT 4, 'Dictionaries', 'Słowniki' FROM RDB$DATABASE
       UNION ALL SELECT 5, 'Access rights', 'Uprawnienia' FROM RDB$DATABASE
       UNION ALL SELECT 6, 'Users', 'Użytkownicy' FROM RDB$DATABASE
       UNION ALL SELECT 43, 'Weighings', 'Ważenia' FROM RDB$DATABASE
       UNION ALL SELECT 44, 'Reports', 'Raporty' FROM RDB$DATABASE
       UNION ALL SELECT 45, 'Elements', 'Elementy' FROM RDB$DATABASE
       UNION ALL SELECT 46, 'Element and attribute types', 'Typy elementów i atrybutów' FROM RDB$DATABASE
       UNION ALL SELECT 47, 'Weighing types', 'Typy ważeń' FROM RDB$DATABASE
       UNION ALL SELECT 48, 'Series', 'Serie' FROM RDB$DATABASE
       UNION ALL SELECT 49, 'Weighing series', 'Serie ważeń' FROM RDB$DATABASE
       UNION ALL SELECT 50, 'Terminals', 'Terminale' FROM RDB$DATABASE
       UNION ALL SELECT 51, 'Cards', 'Karty' FROM RDB$DATABASE
       UNION ALL SELECT 52, 'Export settings', 'Ustawienia eksportu' FROM RDB$DATABASE
       UNION ALL SELECT 7, 'No access', 'Brak dostępu' FROM RDB$DATABASE
       UNION ALL SELECT 8, 'Read only', 'Tylko odczyt' FROM RDB$DATABASE
       UNION ALL SELECT 9, 'Own records', 'Własne rekordy' FROM RDB$DATABASE
       UNION ALL SELECT 10, 'Full access', 'Pełny dostęp' FROM RDB$DATABASE
       UNION ALL SELECT 11, 'Whole number', 'Liczba całkowita' FROM RDB$DATABASE
       UNION ALL SELECT 12, 'Number, 2 decimals', 'Liczba, 2 miejsca po przecinku' FROM RDB$DATABASE
       UNION ALL SELECT 13, 'Date', 'Data' FROM RDB$DATABASE
       UNION ALL SELECT 14, 'Date and time', 'Data i godzina' FROM RDB$DATABASE
       UNION ALL SELECT 15, 'Time', 'Godzina' FROM RDB$DATABASE
       UNION ALL SELECT 16, 'Dictionary item', 'Pozycja słownika' FROM RDB$DATABASE
       UNION ALL SELECT 17, 'Short text', 'Krótki tekst' FROM RDB$DATABASE
       UNION ALL SELECT 18, 'Long text', 'Długi tekst' FROM RDB$DATABASE
       UNION ALL SELECT 19, 'Yes/No', 'Tak/Nie' FROM RDB$DATABASE
       UNION ALL SELECT 20, 'Files', 'Pliki' FROM RDB$DATABASE
       UNION ALL SELECT 21, 'Element', 'Element' FROM RDB$DATABASE
       UNION ALL SELECT 22, 'Pictures', 'Zdjęcia' FROM RDB$DATABASE
       UNION ALL SELECT 24, 'Formatted text', 'Tekst sformatowany' FROM RDB$DATABASE
       UNION ALL SELECT 27, 'Number, 4 decimals', 'Liczba, 4 miejsca po przecinku' FROM RDB$DATABASE
       UNION ALL SELECT 28, 'Number, 1 decimal', 'Liczba, 1 miejsce po przecinku' FROM RDB$DATABASE) S
ON T.ID = S.ID AND T.NAME = S.EN
WHEN MATCHED THEN UPDATE SET T.NAME = S.PL;

MERGE INTO SCALES T
USING (SELECT 2 ID, CAST('Virtual scale' AS VARCHAR(100)) EN, CAST('Waga wirtualna' AS VARCHAR(100)) PL,
              CAST('Scale without an indicator' AS VARCHAR(255)) EN_DESCRIPTION,
              CAST('Waga bez miernika wagowego' AS VARCHAR(255)) PL_DESCRIPTION FROM RDB$DATABASE) S
ON T.ID = S.ID AND T.NAME = S.EN
WHEN MATCHED THEN UPDATE SET T.NAME = S.PL,
  T.DESCRIPTION = IIF(T.DESCRIPTION = S.EN_DESCRIPTION, S.PL_DESCRIPTION, T.DESCRIPTION);

MERGE INTO ELEMENT_TYPES T
USING (SELECT 1 ID, CAST('Contractors' AS VARCHAR(100)) EN, CAST('Kontrahenci' AS VARCHAR(100)) PL FROM RDB$DATABASE
       UNION ALL SELECT 2, 'Products', 'Produkty' FROM RDB$DATABASE
       UNION ALL SELECT 3, 'Packages', 'Opakowania' FROM RDB$DATABASE
       UNION ALL SELECT 4, 'Vehicles', 'Pojazdy' FROM RDB$DATABASE
       UNION ALL SELECT 5, 'Depots', 'Magazyny' FROM RDB$DATABASE
       UNION ALL SELECT 6, 'Activities', 'Czynności' FROM RDB$DATABASE
       UNION ALL SELECT 7, 'Formulas', 'Receptury' FROM RDB$DATABASE
       UNION ALL SELECT 200, 'Quantities', 'Ilości' FROM RDB$DATABASE) S
ON T.ID = S.ID AND T.NAME = S.EN
WHEN MATCHED THEN UPDATE SET T.NAME = S.PL;

MERGE INTO ATTRIBUTE_TYPES T
USING (SELECT 1 ID, CAST('Code' AS VARCHAR(100)) EN, CAST('Kod' AS VARCHAR(100)) PL FROM RDB$DATABASE
       UNION ALL SELECT 3, 'Address', 'Adres' FROM RDB$DATABASE
       UNION ALL SELECT 4, 'Post code and city', 'Kod pocztowy i miejscowość' FROM RDB$DATABASE
       UNION ALL SELECT 5, 'Tax number', 'NIP' FROM RDB$DATABASE
       UNION ALL SELECT 6, 'Product code', 'Kod produktu' FROM RDB$DATABASE
       UNION ALL SELECT 7, 'Type text', 'Tekst typu' FROM RDB$DATABASE
       UNION ALL SELECT 8, 'Contractor', 'Kontrahent' FROM RDB$DATABASE
       UNION ALL SELECT 9, 'Product', 'Produkt' FROM RDB$DATABASE
       UNION ALL SELECT 10, 'Comment', 'Uwagi' FROM RDB$DATABASE
       UNION ALL SELECT 13, 'Tare', 'Tara' FROM RDB$DATABASE
       UNION ALL SELECT 14, 'Vehicle', 'Pojazd' FROM RDB$DATABASE
       UNION ALL SELECT 17, 'Piece count', 'Liczba sztuk' FROM RDB$DATABASE
       UNION ALL SELECT 18, 'Lower weight limit', 'Dolna granica masy' FROM RDB$DATABASE
       UNION ALL SELECT 19, 'Upper weight limit', 'Górna granica masy' FROM RDB$DATABASE
       UNION ALL SELECT 21, 'Package', 'Opakowanie' FROM RDB$DATABASE
       UNION ALL SELECT 23, 'Price', 'Cena' FROM RDB$DATABASE
       UNION ALL SELECT 24, 'Nominal value', 'Wartość nominalna' FROM RDB$DATABASE
       UNION ALL SELECT 25, 'Volume', 'Objętość' FROM RDB$DATABASE
       UNION ALL SELECT 35, 'Density', 'Gęstość' FROM RDB$DATABASE
       UNION ALL SELECT 42, 'Line number', 'Numer linii' FROM RDB$DATABASE
       UNION ALL SELECT 43, 'Tare type', 'Rodzaj tary' FROM RDB$DATABASE
       UNION ALL SELECT 44, 'Batch', 'Partia' FROM RDB$DATABASE
       UNION ALL SELECT 45, 'Order number', 'Numer zamówienia' FROM RDB$DATABASE
       UNION ALL SELECT 46, 'Lower limit 2', 'Dolna granica 2' FROM RDB$DATABASE
       UNION ALL SELECT 47, 'Upper limit 2', 'Górna granica 2' FROM RDB$DATABASE
       UNION ALL SELECT 48, 'Description', 'Opis' FROM RDB$DATABASE
       UNION ALL SELECT 49, 'Lower limit 3', 'Dolna granica 3' FROM RDB$DATABASE
       UNION ALL SELECT 50, 'Upper limit 3', 'Górna granica 3' FROM RDB$DATABASE
       UNION ALL SELECT 51, 'Quantity', 'Ilość' FROM RDB$DATABASE
       UNION ALL SELECT 62, 'Measured value', 'Wartość zmierzona' FROM RDB$DATABASE
       UNION ALL SELECT 63, 'Barcode', 'Kod kreskowy' FROM RDB$DATABASE
       UNION ALL SELECT 64, 'Label layout', 'Układ etykiety' FROM RDB$DATABASE
       UNION ALL SELECT 65, 'Number of labels', 'Liczba etykiet' FROM RDB$DATABASE
       UNION ALL SELECT 70, 'Trace code', 'Kod identyfikacyjny' FROM RDB$DATABASE
       UNION ALL SELECT 71, 'Ingredient', 'Składnik' FROM RDB$DATABASE
       UNION ALL SELECT 72, 'Ingredient number', 'Numer składnika' FROM RDB$DATABASE
       UNION ALL SELECT 73, 'Activity text', 'Tekst czynności' FROM RDB$DATABASE
       UNION ALL SELECT 74, 'Activity code', 'Kod czynności' FROM RDB$DATABASE
       UNION ALL SELECT 75, 'Tolerance', 'Tolerancja' FROM RDB$DATABASE
       UNION ALL SELECT 76, 'Formula text', 'Tekst receptury' FROM RDB$DATABASE
       UNION ALL SELECT 77, 'Activity element', 'Element czynności' FROM RDB$DATABASE
       UNION ALL SELECT 78, 'Formula name', 'Nazwa receptury' FROM RDB$DATABASE
       UNION ALL SELECT 79, 'Recipe number', 'Numer receptury' FROM RDB$DATABASE
       UNION ALL SELECT 81, 'Data', 'Dane' FROM RDB$DATABASE
       UNION ALL SELECT 88, 'Status text', 'Tekst statusu' FROM RDB$DATABASE
       UNION ALL SELECT 90, 'Print number', 'Numer wydruku' FROM RDB$DATABASE
       UNION ALL SELECT 91, 'Last print', 'Ostatni wydruk' FROM RDB$DATABASE
       UNION ALL SELECT 92, 'Value 1', 'Wartość 1' FROM RDB$DATABASE
       UNION ALL SELECT 93, 'Value 2', 'Wartość 2' FROM RDB$DATABASE
       UNION ALL SELECT 94, 'Counter', 'Licznik' FROM RDB$DATABASE
       UNION ALL SELECT 95, 'Value 3', 'Wartość 3' FROM RDB$DATABASE
       UNION ALL SELECT 96, 'Value 4', 'Wartość 4' FROM RDB$DATABASE
       UNION ALL SELECT 97, 'Depot', 'Magazyn' FROM RDB$DATABASE) S
ON T.ID = S.ID AND T.NAME = S.EN
WHEN MATCHED THEN UPDATE SET T.NAME = S.PL;

MERGE INTO WEIGHTING_TYPES T
USING (SELECT 1 ID, CAST('Weighing' AS VARCHAR(100)) EN, CAST('Ważenie' AS VARCHAR(100)) PL FROM RDB$DATABASE
       UNION ALL SELECT 12, 'Two-pass weighing', 'Ważenie dwuetapowe' FROM RDB$DATABASE
       UNION ALL SELECT 295, 'Checkweigher', 'Wagosortownik' FROM RDB$DATABASE
       UNION ALL SELECT 297, 'E-weighing sample', 'Próbka e-ważenia' FROM RDB$DATABASE
       UNION ALL SELECT 299, 'E-weighing', 'E-ważenie' FROM RDB$DATABASE) S
ON T.ID = S.ID AND T.NAME = S.EN
WHEN MATCHED THEN UPDATE SET T.NAME = S.PL;

COMMIT WORK;
