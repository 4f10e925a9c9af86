// A telephone field with its country; its value is the international number ("+" and
// digits), or empty when no digit was typed.

import { useMemo, useState } from "react";
import { useTranslation } from "../hooks/useTranslation";
import { Input } from "../ui/input";
import { CountryPicker, countryName, type CountryOption } from "./CountryPicker";
import { allPhoneCountries, callingCode, countryOfPhone, DEFAULT_PHONE_COUNTRY, displayPhone, phoneValue } from "./phone";

interface PhoneInputProps {
  value: string;
  onChange: (value: string) => void;
  defaultCountry?: string;
  id?: string;
  placeholder?: string;
  disabled?: boolean;
  "aria-label"?: string;
}

export function PhoneInput({ value, onChange, defaultCountry = DEFAULT_PHONE_COUNTRY, id, placeholder, disabled, ...aria }: PhoneInputProps) {
  const { i18n } = useTranslation();
  const language = i18n.language || "pt-BR";
  const [country, setCountry] = useState(() => countryOfPhone(value) ?? defaultCountry);
  const [text, setText] = useState(() => displayPhone(value, country));

  const options = useMemo<CountryOption[]>(
    () =>
      allPhoneCountries()
        .map((code) => ({ country: code, name: countryName(code, language), detail: `+${callingCode(code) ?? ""}` }))
        .sort((a, b) => a.name.localeCompare(b.name, language)),
    [language],
  );

  return (
    <div data-slot="phone-input" className="flex items-stretch">
      <CountryPicker
        options={options}
        selected={country}
        onSelect={(next) => {
          setCountry(next);
          onChange(phoneValue(text, next));
        }}
        label="Selecionar país"
        searchPlaceholder="Buscar país..."
        emptyText="Nenhum país encontrado."
        disabled={disabled}
      />
      <Input
        id={id}
        type="tel"
        autoComplete="tel"
        inputMode="tel"
        value={text}
        placeholder={placeholder}
        disabled={disabled}
        aria-label={aria["aria-label"]}
        className="rounded-l-none"
        onChange={(event) => {
          setText(event.target.value);
          onChange(phoneValue(event.target.value, country));
        }}
      />
    </div>
  );
}
