#pragma once

// How every report prints a weight and a date. Weights are kilos at the scale the database
// keeps them (three decimals): a carcass and the total it is part of read alike.
inline constexpr char kFormatoPeso[] = "#,0.000;-#,0.000";
inline constexpr char kFormatoData[] = "dd/mm/yyyy";
