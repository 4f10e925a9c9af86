// An amount field with its currency: digits are typed from the right (the caret stays at
// the end) and the value is the amount in minor units.

import countryCurrencyTable from "country-to-currency";
import { useLayoutEffect, useMemo, useRef, useState } from "react";
import { useTranslation } from "../hooks/useTranslation";
import { CountryPicker, countryName, type CountryOption } from "../phone/CountryPicker";
import { Input } from "../ui/input";
import { amountFromTyping, countryToCurrency, fieldCountryAndCurrency, formatAmount } from "./money";

interface CurrencyInputProps {
  /** Amount in minor units, as an integer text. */
  value: string;
  onChange: (amount: string) => void;
  currency?: string;
  country?: string;
  onCurrencyChange?: (currency: string, country: string) => void;
  id?: string;
  disabled?: boolean;
  "aria-label"?: string;
}

function currencyName(currency: string, language: string): string {
  try {
    return new Intl.DisplayNames([language], { type: "currency" }).of(currency) ?? currency;
  } catch {
    return currency;
  }
}

export function CurrencyInput({ value, onChange, currency, country, onCurrencyChange, id, disabled, ...aria }: CurrencyInputProps) {
  const { i18n } = useTranslation();
  const language = i18n.language || "pt-BR";
  const initial = fieldCountryAndCurrency({ country, currency, language });
  const [field, setField] = useState(initial);
  const input = useRef<HTMLInputElement>(null);
  const text = formatAmount(value || "0", field.currency, language);

  const options = useMemo<CountryOption[]>(
    () =>
      Object.keys(countryCurrencyTable)
        .map((code) => {
          const used = countryToCurrency(code);
          return { country: code.toLowerCase(), name: countryName(code, language), detail: used, keywords: [currencyName(used, language)] };
        })
        .sort((a, b) => a.name.localeCompare(b.name, language)),
    [language],
  );

  useLayoutEffect(() => {
    const element = input.current;
    if (element && document.activeElement === element) element.setSelectionRange(text.length, text.length);
  }, [text]);

  return (
    <div data-slot="currency-input" className="flex items-stretch">
      <CountryPicker
        options={options}
        selected={field.country}
        onSelect={(next) => {
          const chosen = { country: next, currency: countryToCurrency(next) };
          setField(chosen);
          onCurrencyChange?.(chosen.currency, chosen.country);
        }}
        label="Selecionar moeda"
        searchPlaceholder="Buscar país ou moeda..."
        emptyText="Nenhuma moeda encontrada."
        triggerText={<span className="text-xs font-medium">{field.currency}</span>}
        disabled={disabled}
      />
      <Input
        ref={input}
        id={id}
        inputMode="numeric"
        value={text}
        disabled={disabled}
        aria-label={aria["aria-label"]}
        className="rounded-l-none text-right tabular-nums"
        onChange={(event) => onChange(amountFromTyping(event.target.value))}
        onSelect={(event) => {
          const element = event.currentTarget;
          const end = element.value.length;
          if (element.selectionStart !== end || element.selectionEnd !== end) element.setSelectionRange(end, end);
        }}
      />
    </div>
  );
}
