// Phone numbers: the value of a phone field is the international number ("+" and digits),
// or empty when no digit was typed.

import { AsYouType, getCountries, getCountryCallingCode, parsePhoneNumberFromString, type CountryCode } from "libphonenumber-js";

export const DEFAULT_PHONE_COUNTRY = "br";

const COUNTRIES: ReadonlySet<string> = new Set(getCountries());

/** The library's code for a lower- or upper-case country, or undefined when it has no numbering plan. */
export function phoneCountry(country: string): CountryCode | undefined {
  const upper = country.trim().toUpperCase();
  return COUNTRIES.has(upper) ? (upper as CountryCode) : undefined;
}

export function callingCode(country: string): string | undefined {
  const code = phoneCountry(country);
  return code ? getCountryCallingCode(code) : undefined;
}

/** The international number typed into a field whose country is `country`. */
export function phoneValue(typed: string, country: string): string {
  const digits = typed.replace(/\D/g, "");
  if (!digits) return "";
  if (typed.trim().startsWith("+")) return `+${digits}`;
  const code = phoneCountry(country);
  const parsed = code ? parsePhoneNumberFromString(typed, code) : undefined;
  if (parsed) return parsed.number;
  const prefix = code ? getCountryCallingCode(code) : "";
  return `+${prefix}${digits}`;
}

/** The country (lower case) an international number belongs to, when it is known. */
export function countryOfPhone(value: string): string | undefined {
  return parsePhoneNumberFromString(value)?.country?.toLowerCase();
}

/** The number as it is shown in the field of `country`: national format for that country's numbers. */
export function displayPhone(value: string, country: string): string {
  if (!value) return "";
  const code = phoneCountry(country);
  const parsed = parsePhoneNumberFromString(value);
  if (parsed && code && parsed.country === code) return new AsYouType(code).input(parsed.nationalNumber);
  return new AsYouType().input(value);
}

export function allPhoneCountries(): string[] {
  return [...COUNTRIES].map((country) => country.toLowerCase());
}
