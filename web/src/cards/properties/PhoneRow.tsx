// The panel's phone: the phone box (Brazil by default) and, for a number of at least 10
// digits in an environment without a connected WhatsApp number, a WhatsApp link. The box
// saves when it is left.

import { useTranslation } from "../../kit/hooks/useTranslation";
import { PhoneInput } from "../../kit/phone/PhoneInput";
import { digitsOf, MIN_PHONE_DIGITS, typedPhoneDigits } from "./panelFields";

export interface PhoneRowProps {
  id: string;
  value: string;
  revision: number;
  disabled: boolean;
  /** The card's environment has a connected WhatsApp number. */
  hasWhatsAppNumber: boolean;
  onChange: (value: string) => void;
  onFocus: () => void;
  onLeave: () => void;
}

export function PhoneRow({ id, value, revision, disabled, hasWhatsAppNumber, onChange, onFocus, onLeave }: PhoneRowProps) {
  const { t } = useTranslation();
  const showLink = !hasWhatsAppNumber && typedPhoneDigits(value).length >= MIN_PHONE_DIGITS;
  return (
    <div
      className="flex items-center gap-2"
      onFocus={onFocus}
      onBlur={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget as Node | null)) onLeave();
      }}
    >
      <div className="min-w-0 flex-1">
        <PhoneInput key={revision} id={id} value={value} onChange={onChange} disabled={disabled} aria-label={t("phone_number", "Telefone")} />
      </div>
      {showLink && (
        <a href={`https://wa.me/${digitsOf(value)}`} target="_blank" rel="noreferrer" className="shrink-0 text-xs text-green-700 underline dark:text-green-500">
          WhatsApp
        </a>
      )}
    </div>
  );
}
