import { describe, expect, it } from "vitest";
import {
  amountFromTyping,
  countryToCurrency,
  currencyFlagCountry,
  detectCurrency,
  fieldCountryAndCurrency,
  formatAmount,
  minorDigits,
  normaliseAmount,
} from "./money";

const plain = (text: string) => text.replace(/\s/g, " ");

describe("formatAmount", () => {
  it.each([
    ["000120", "BRL", "pt-BR", "R$ 1,20"],
    ["120", "JPY", "pt-BR", "JP¥ 120"],
    ["-5", "BRL", "pt-BR", "-R$ 0,05"],
    ["123456789012345678", "USD", "en", "$1,234,567,890,123,456.78"],
    ["1000", "KWD", "en", "KWD 1.000"],
    ["abc", "BRL", "pt-BR", "R$ 0,00"],
    ["120", "?!", "pt-BR", "?! 1.20"],
  ])("%s %s in %s is %s", (amount, currency, language, text) => expect(plain(formatAmount(amount, currency, language))).toBe(text));

  it("uses Portuguese by default", () => expect(plain(formatAmount("250", "BRL"))).toBe("R$ 2,50"));
});

describe("normaliseAmount", () => {
  it.each([
    ["000120", "120"],
    ["-007", "-7"],
    ["-0", "0"],
    ["0000", "0"],
    [" 42 ", "42"],
    [15, "15"],
    ["null", undefined],
    ["undefined", undefined],
    ["1.5", undefined],
    ["1e3", undefined],
    ["", undefined],
    [null, undefined],
  ])("%j gives %j", (input, output) => expect(normaliseAmount(input)).toBe(output));

  it("keeps only the digits of typed input", () => {
    expect(amountFromTyping("R$ 1,205")).toBe("1205");
    expect(amountFromTyping("R$ ")).toBe("0");
  });
});

describe("currencies and countries", () => {
  it.each([
    ["br", "BRL"],
    ["US", "USD"],
    ["de", "EUR"],
    ["zz", "USD"],
  ])("country %s uses %s", (country, currency) => expect(countryToCurrency(country)).toBe(currency));

  it.each([
    ["BRL", 2],
    ["JPY", 0],
    ["KWD", 3],
    ["!!", 2],
  ])("%s has %i minor digits", (currency, digits) => expect(minorDigits(currency)).toBe(digits));

  it.each([
    ["EUR", "de"],
    ["usd", "us"],
    ["XOF", "sn"],
    ["BRL", "br"],
    ["ZZZ", undefined],
  ])("the flag of %s is %s", (currency, country) => expect(currencyFlagCountry(currency)).toBe(country));

  it.each([
    [{ country: "PT" }, { country: "pt", currency: "EUR" }],
    [{ country: "pt", currency: "usd" }, { country: "pt", currency: "USD" }],
    [{ currency: "EUR" }, { country: "de", currency: "EUR" }],
    [{ language: "en-US" }, { country: "us", currency: "USD" }],
    [{ language: "pt" }, { country: "br", currency: "BRL" }],
    [{ language: "fr" }, { country: "br", currency: "BRL" }],
    [{ country: "brazil", currency: "R$" }, { country: "br", currency: "BRL" }],
  ])("field of %j is %j", (given, field) => expect(fieldCountryAndCurrency(given)).toEqual(field));
});

describe("detectCurrency", () => {
  it.each([
    [["R$ 10,00", "R$ 5"], "BRL"],
    [["US$ 3", "USD 4"], "USD"],
    [["CN¥ 5"], "CNY"],
    [["€5", "5 EUR"], "EUR"],
    [["R$ 1", "€ 2"], undefined],
    [["10", "R$ 2"], "BRL"],
    [["10", "20"], undefined],
    [["THE price"], undefined],
    [["S/ 20"], "PEN"],
  ])("%j gives %j", (texts, currency) => expect(detectCurrency(texts)).toBe(currency));
});
