#pragma once

class QDateTimeEdit;

// Lets a date (or date-time) field take typed digits where the user clicks. Qt's date edit
// only replaces a part (day, month, year, hour...) that is selected, and a click only places
// the cursor, so the digits typed after a click were refused. A click that selects nothing
// now selects the part under the cursor, and typing replaces it, moving on to the next part.
void habilitaDigitacaoAposClique(QDateTimeEdit* campo);
