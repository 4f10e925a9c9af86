// Money helpers. Amounts travel as integer texts in minor units ("120" is 1.20 in BRL).

import countryCurrencyTable from "country-to-currency";

const COUNTRY_CURRENCY: Readonly<Record<string, string>> = countryCurrencyTable;

const FLAG_COUNTRY: Readonly<Record<string, string>> = {
  EUR: "de", USD: "us", GBP: "gb", CHF: "ch", AUD: "au", CAD: "ca",
  XAF: "cm", XOF: "sn", XCD: "ag", ZAR: "za", DKK: "dk", NOK: "no",
};

const CURRENCY_SYMBOLS: readonly (readonly [string, string])[] = [
  ["R$", "BRL"], ["US$", "USD"], ["A$", "AUD"], ["C$", "CAD"], ["S/", "PEN"], ["$U", "UYU"],
  ["CN¥", "CNY"], ["JP¥", "JPY"], ["RMB", "CNY"], ["€", "EUR"], ["£", "GBP"], ["₹", "INR"],
  ["₩", "KRW"], ["₽", "RUB"], ["₲", "PYG"], ["₫", "VND"], ["CHF", "CHF"],
];

const KNOWN_CURRENCIES: ReadonlySet<string> = new Set([
  ...Object.values(COUNTRY_CURRENCY),
  ...CURRENCY_SYMBOLS.map(([, code]) => code),
]);

export function countryToCurrency(country: string): string {
  return COUNTRY_CURRENCY[country.trim().toUpperCase()] ?? "USD";
}

/** Decimals of a currency as the browser formats it; 2 when the browser does not know it. */
export function minorDigits(currency: string): number {
  try {
    const digits = new Intl.NumberFormat("en", { style: "currency", currency }).resolvedOptions().maximumFractionDigits;
    return digits ?? 2;
  } catch {
    return 2;
  }
}

/** The country whose flag stands for a currency (lower case), or undefined when no country uses it. */
export function currencyFlagCountry(currency: string): string | undefined {
  const code = currency.trim().toUpperCase();
  const fixed = FLAG_COUNTRY[code];
  if (fixed) return fixed;
  const first = Object.entries(COUNTRY_CURRENCY).find(([, used]) => used === code);
  return first?.[0].toLowerCase();
}

function languageCountry(language: string | undefined): string {
  const lower = (language ?? "").toLowerCase();
  if (lower === "en" || lower === "en-us") return "us";
  return "br";
}

/** The country (lower case) and currency a money field starts with. */
export function fieldCountryAndCurrency(given: {
  country?: string;
  currency?: string;
  language?: string;
}): { country: string; currency: string } {
  const country = given.country?.trim() ?? "";
  const currency = given.currency?.trim() ?? "";
  const hasCurrency = /^[a-z]{3}$/i.test(currency);
  const fieldCountry = /^[a-z]{2}$/i.test(country)
    ? country.toLowerCase()
    : ((hasCurrency ? currencyFlagCountry(currency) : undefined) ?? languageCountry(given.language));
  return { country: fieldCountry, currency: hasCurrency ? currency.toUpperCase() : countryToCurrency(fieldCountry) };
}

/** An amount text in canonical form: an optional minus and digits without leading zeros; undefined for anything else. */
export function normaliseAmount(value: unknown): string | undefined {
  const text = typeof value === "number" && Number.isInteger(value) ? String(value) : value;
  if (typeof text !== "string") return undefined;
  const match = /^(-?)(\d+)$/.exec(text.trim());
  if (!match) return undefined;
  const digits = (match[2] as string).replace(/^0+/, "") || "0";
  return digits === "0" ? "0" : `${match[1]}${digits}`;
}

/** The amount that typed text stands for: its digits only, read from the right. */
export function amountFromTyping(text: string): string {
  return normaliseAmount(text.replace(/\D/g, "")) ?? "0";
}

function decimalText(amount: string, digits: number): string {
  const negative = amount.startsWith("-");
  const whole = (negative ? amount.slice(1) : amount).padStart(digits + 1, "0");
  const text = digits === 0 ? whole : `${whole.slice(0, -digits)}.${whole.slice(-digits)}`;
  return negative ? `-${text}` : text;
}

/** An amount in minor units as money in the language's format, with exactly the currency's decimals. */
export function formatAmount(amount: string, currency: string, language = "pt-BR"): string {
  const canonical = normaliseAmount(amount) ?? "0";
  const digits = minorDigits(currency);
  const decimal = decimalText(canonical, digits);
  try {
    return new Intl.NumberFormat(language, {
      style: "currency",
      currency,
      minimumFractionDigits: digits,
      maximumFractionDigits: digits,
    }).format(decimal as Intl.StringNumericLiteral);
  } catch {
    return `${currency} ${decimal}`;
  }
}

function currencyOfText(text: string): string | undefined {
  for (const word of text.match(/(?<![A-Za-z])[A-Z]{3}(?![A-Za-z])/g) ?? []) {
    if (KNOWN_CURRENCIES.has(word)) return word;
  }
  let found: readonly [string, string] | undefined;
  for (const symbol of CURRENCY_SYMBOLS) {
    if (text.includes(symbol[0]) && (!found || symbol[0].length > found[0].length)) found = symbol;
  }
  return found?.[1];
}

/**
 * The one currency that the texts name (by code or symbol); undefined when they name none or
 * disagree. Texts that name no currency do not count.
 */
export function detectCurrency(texts: readonly string[]): string | undefined {
  const found = new Set<string>();
  for (const text of texts) {
    const currency = currencyOfText(text);
    if (currency) found.add(currency);
  }
  return found.size === 1 ? [...found][0] : undefined;
}
