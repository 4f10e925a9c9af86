// The six-position code input of account recovery, e-mail verification and password reset:
// two groups of three, letters upper-cased as they are typed, and the code handed over as
// soon as all six positions hold a character. The digits-only form keeps the digits of a
// pasted text, in order (the input refuses a paste that does not match as a whole).

import { REGEXP_ONLY_DIGITS, REGEXP_ONLY_DIGITS_AND_CHARS } from "input-otp";
import { InputOTP, InputOTPGroup, InputOTPSeparator, InputOTPSlot } from "../kit/ui/input-otp";

export const CODE_LENGTH = 6;

interface CodeInputProps {
  value: string;
  onChange: (code: string) => void;
  /** Called with the upper-cased code once it is complete. */
  onComplete?: (code: string) => void;
  disabled?: boolean;
  invalid?: boolean;
  autoFocus?: boolean;
  "aria-label"?: string;
  /** Digits only: the numeric keyboard, and a paste reduced to its first six digits. */
  digitsOnly?: boolean;
}

/** The digits of a text, in order, at most six. */
export const codeDigits = (text: string) => text.replace(/\D/g, "").slice(0, CODE_LENGTH);

export function CodeInput({ value, onChange, onComplete, disabled, invalid, autoFocus, "aria-label": label, digitsOnly }: CodeInputProps) {
  const change = (typed: string) => {
    const code = typed.toUpperCase();
    onChange(code);
    if (code.length === CODE_LENGTH) onComplete?.(code);
  };
  return (
    <InputOTP
      maxLength={CODE_LENGTH}
      pattern={digitsOnly ? REGEXP_ONLY_DIGITS : REGEXP_ONLY_DIGITS_AND_CHARS}
      pasteTransformer={digitsOnly ? codeDigits : undefined}
      value={value}
      onChange={change}
      disabled={disabled}
      autoFocus={autoFocus}
      aria-label={label}
      aria-invalid={invalid || undefined}
      inputMode={digitsOnly ? "numeric" : "text"}
      autoComplete="one-time-code"
      containerClassName="justify-center"
    >
      <InputOTPGroup>
        {[0, 1, 2].map((index) => (
          <InputOTPSlot key={index} index={index} className="uppercase" />
        ))}
      </InputOTPGroup>
      <InputOTPSeparator />
      <InputOTPGroup>
        {[3, 4, 5].map((index) => (
          <InputOTPSlot key={index} index={index} className="uppercase" />
        ))}
      </InputOTPGroup>
    </InputOTP>
  );
}
